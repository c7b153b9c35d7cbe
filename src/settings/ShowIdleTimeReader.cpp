/*
 * Caches the idle-time switch behind a file watch; after a failed read the answer stays false
 * until the watch reports another possible change.
 */
#include "settings/ShowIdleTimeReader.h"

#include "settings/IniFile.h"
#include "settings/Settings.h"

ShowIdleTimeReader::ShowIdleTimeReader(const IniFile &file) : m_file(file), m_watch(file.path()) {}

bool ShowIdleTimeReader::operator()()
{
    if (m_watch.mayHaveChanged()) {
        try {
            m_value = Settings::showIdleTime(m_file);
        } catch (...) {
            m_value = false; // an unreadable setting reads as empty
        }
    }
    return m_value;
}
