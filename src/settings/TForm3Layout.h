#pragma once

// Design sizes at 96 dpi that every part of the settings dialog lines up on.
namespace TForm3Layout {

constexpr int ControlX = 185; // where the controls begin, right of the captions
constexpr int RowHeight = 23;

} // namespace TForm3Layout
