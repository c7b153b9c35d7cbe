#include "ui/StoredColor.h"

#include <QGuiApplication>
#include <optional>

namespace {

struct SystemRole {
    QPalette::ColorGroup group = QPalette::Active;
    QPalette::ColorRole role = QPalette::Window;
};

// Indexes 0..30 of the classic system colour list, by meaning.
std::optional<SystemRole> systemRole(quint32 index)
{
    using P = QPalette;
    switch (index) {
    case 0: return SystemRole{P::Active, P::Button};           // scroll bar
    case 1: return SystemRole{P::Active, P::Dark};             // desktop
    case 2: return SystemRole{P::Active, P::Highlight};        // active caption
    case 3: return SystemRole{P::Inactive, P::Mid};            // inactive caption
    case 4: return SystemRole{P::Active, P::Window};           // menu
    case 5: return SystemRole{P::Active, P::Base};             // window
    case 6: return SystemRole{P::Active, P::Shadow};           // window frame
    case 7: return SystemRole{P::Active, P::WindowText};       // menu text
    case 8: return SystemRole{P::Active, P::Text};             // window text
    case 9: return SystemRole{P::Active, P::HighlightedText};  // caption text
    case 10: return SystemRole{P::Active, P::Window};          // active border
    case 11: return SystemRole{P::Inactive, P::Window};        // inactive border
    case 12: return SystemRole{P::Active, P::Mid};             // application workspace
    case 13: return SystemRole{P::Active, P::Highlight};       // highlight
    case 14: return SystemRole{P::Active, P::HighlightedText}; // highlight text
    case 15: return SystemRole{P::Active, P::Button};          // button face
    case 16: return SystemRole{P::Active, P::Dark};            // button shadow
    case 17: return SystemRole{P::Disabled, P::Text};          // grey text
    case 18: return SystemRole{P::Active, P::ButtonText};      // button text
    case 19: return SystemRole{P::Inactive, P::WindowText};    // inactive caption text
    case 20: return SystemRole{P::Active, P::Light};           // button highlight
    case 21: return SystemRole{P::Active, P::Shadow};          // 3-D dark shadow
    case 22: return SystemRole{P::Active, P::Midlight};        // 3-D light
    case 23: return SystemRole{P::Active, P::ToolTipText};     // info text
    case 24: return SystemRole{P::Active, P::ToolTipBase};     // info background
    case 26: return SystemRole{P::Active, P::Link};            // hot-tracked item
    case 27: return SystemRole{P::Active, P::Highlight};       // gradient active caption
    case 28: return SystemRole{P::Inactive, P::Midlight};      // gradient inactive caption
    case 29: return SystemRole{P::Active, P::Highlight};       // menu highlight
    case 30: return SystemRole{P::Active, P::Window};          // menu bar
    default: return std::nullopt;
    }
}

} // namespace

QColor colorFromStoredValue(quint32 value, const QPalette &palette)
{
    if ((value & 0xFF000000u) == 0xFF000000u) {
        const auto role = systemRole(value & 0xFFu);
        return role ? palette.color(role->group, role->role) : QColor(Qt::black);
    }
    return QColor(static_cast<int>(value & 0xFFu), static_cast<int>((value >> 8) & 0xFFu),
                  static_cast<int>((value >> 16) & 0xFFu));
}

QColor colorFromStoredValue(quint32 value)
{
    return colorFromStoredValue(value, QGuiApplication::palette());
}

quint32 storedValueFromColor(const QColor &color)
{
    const QColor rgb = color.toRgb();
    return quint32(rgb.red()) | (quint32(rgb.green()) << 8) | (quint32(rgb.blue()) << 16);
}
