#pragma once

#include "settings/FileChangeWatch.h"

class IniFile;

// "ShowIdleTime" as the engine asks for it every second: the file is read again
// only when it may have changed, so a change written by any program still shows
// from the next question on.
class ShowIdleTimeReader {
public:
    explicit ShowIdleTimeReader(const IniFile &file);
    bool operator()();

private:
    const IniFile &m_file;
    FileChangeWatch m_watch;
    bool m_value = false;
};
