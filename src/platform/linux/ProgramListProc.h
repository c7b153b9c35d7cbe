#pragma once

#include "platform/QuietWatch.h"

// The /proc backend with its process table and its user given, for tests.
std::unique_ptr<ProgramList> createProcProgramList(const QString &procRoot, uint uid);
