#pragma once

#include "engine/QuietSource.h"

#include <memory>

class QuietWatch;

// A quiet source over one of the desktop's watches, which keep their last answer;
// the watch runs only while the user wants it.
class QuietWatchSource : public QuietSource {
    Q_OBJECT
public:
    // Borrowed: the caller keeps the watch alive. Null: the system has none.
    explicit QuietWatchSource(QuietWatch *watch, QObject *parent = nullptr);
    explicit QuietWatchSource(std::unique_ptr<QuietWatch> watch, QObject *parent = nullptr);
    ~QuietWatchSource() override;

    void setChoices(const QuietChoices &choices) final;
    bool isQuiet() final;

protected:
    virtual bool wanted(const QuietChoices &choices) const = 0;

private:
    std::unique_ptr<QuietWatch> m_owned;
    QuietWatch *m_watch = nullptr;
    bool m_wanted = false;
};
