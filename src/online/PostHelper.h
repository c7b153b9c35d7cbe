#pragma once

#include "online/PostHelperMessages.h"

#include <chrono>

// The program beside this one that does the posting. The network and TLS libraries
// load only into that short-lived process, so the program that sits in the tray
// all day never maps them.
inline constexpr const char *PostHelperName = "tolvane-post";

// Posts the request through the helper and returns the reply body. Blocks the
// calling thread; any thread may call it. Throws PostError with the helper's
// message when both schemes fail, and when the helper cannot be started, does not
// end within limit, ends without a well-formed answer, or the calling thread is
// asked to stop (QThread::requestInterruption); the helper is killed then.
QString postThroughHelper(const QString &helperProgram, const PostRequest &request,
                          std::chrono::milliseconds limit = std::chrono::seconds(60));

// The program's exit: every post under way on any thread is cancelled, its helper
// killed and reaped, and later posts fail at once. Waits at most limit for them.
// True when none is left running.
bool endPostHelpers(std::chrono::milliseconds limit);
