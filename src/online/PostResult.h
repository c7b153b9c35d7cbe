#pragma once

#include "core/TolvaneError.h"

#include <QString>

// Raised when an exchange with the web service cannot be completed.
class PostError : public TolvaneError {
public:
    using TolvaneError::TolvaneError;
};

// How one post to the web service ended, for callers that are not on the posting thread.
struct PostOutcome {
    bool ok = false;
    QString reply; // the body when ok
    QString error; // the second attempt's message when not
};
