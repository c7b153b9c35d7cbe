#pragma once

#include "engine/QuietSource.h"

#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <vector>

// The desktop's quiet signs as one answer for the engine: the sources in the order
// they are asked, the first quiet one giving the reason. The program makes its list
// where it wires everything (QuietSourceList).
class QuietTimes : public QObject {
    Q_OBJECT
public:
    using Sources = std::vector<std::unique_ptr<QuietSource>>;
    explicit QuietTimes(Sources sources = {}, QObject *parent = nullptr);
    ~QuietTimes() override;

    // Sources follow their signs from the first choices on; switched-off ones stop.
    void setChoices(const QuietChoices &choices);
    const QuietChoices &choices() const { return m_choices; }

    // Asks now, source by source; the first quiet one says why.
    HoldReason reason();

signals:
    // A source's answer may have changed.
    void changed();

private:
    Sources m_sources;
    QuietChoices m_choices;
};

// "Break waiting: <why>" for the tray tooltip and the status window; texts go through translate.
QString holdText(const HoldReason &reason, const std::function<QString(const QString &)> &translate);

// The settings file's program list ("a, b;c") as names, and back.
QStringList programNames(const QString &text);
QString programListText(const QStringList &names);
