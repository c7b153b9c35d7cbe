/*
 * Passes on the user's Windows display-language identifier as a 16-bit number.
 */
#include "platform/UiLanguage.h"

#include <windows.h>

quint16 userDefaultUILanguage()
{
    return quint16(GetUserDefaultUILanguage());
}
