#pragma once

#include <exception>

// The alert's handlers must keep going whatever a service does.
template <class Call>
void ignoringErrors(Call &&call)
{
    try {
        call();
    } catch (const std::exception &) {
        // Logging, settings and sound are optional for the alert; it carries on.
    }
}
