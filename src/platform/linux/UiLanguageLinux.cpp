/*
 * Turns the messages locale found in the environment into a Windows language id.
 */
#include "platform/UiLanguage.h"

#include <QtGlobal>

quint16 userDefaultUILanguage()
{
    return windowsLanguageIdForLocale(messagesLocale([](const char *name) { return qgetenv(name); }));
}
