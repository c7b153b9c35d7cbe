#pragma once

#include "engine/QuietSource.h"

#include <memory>
#include <optional>

class ProgramList;

// One of the programs the user listed is running. The list is read only when asked,
// never on a timer, so this source tells of no change by itself.
class RunningProgramSource final : public QuietSource {
    Q_OBJECT
public:
    // Borrowed: the caller keeps the list alive. Null: the system has none.
    explicit RunningProgramSource(ProgramList *programs, QObject *parent = nullptr);
    explicit RunningProgramSource(std::unique_ptr<ProgramList> programs, QObject *parent = nullptr);
    ~RunningProgramSource() override;
    static QString Id() { return QStringLiteral("programs"); }

    QString id() const override { return Id(); }
    void setChoices(const QuietChoices &choices) override { m_names = choices.programs; }
    bool isQuiet() override;
    // The running program's name as the user listed it.
    QString why() const override { return m_running.value_or(QString()); }
    bool whyIsName() const override { return true; }

private:
    std::unique_ptr<ProgramList> m_owned;
    ProgramList *m_programs = nullptr;
    QStringList m_names;
    std::optional<QString> m_running;
};
