#pragma once

namespace ui {

// Where a document window stands: nothing entered, a new document being entered, or
// a stored one being changed.
enum class EditMode { Idle, Add, Edit };

} // namespace ui
