#pragma once
#include <QIcon>

namespace vantrel {

// The pictures of the buttons and the program, drawn at run time so that
// they stay sharp at any screen resolution. The disabled images come from
// the style, which greys the normal ones.
QIcon CheckMarkGlyph();  // OK: a green check mark
QIcon DoorGlyph();       // Close: an open door
QIcon ProgramIcon();     // a blade over a moving web, with the bead

}  // namespace vantrel
