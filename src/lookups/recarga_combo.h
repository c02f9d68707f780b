#pragma once
// Filling a box of registers again while its screen stays open.
class QComboBox;

namespace MDL_LOAD {

// Fills a box again with the rows of the statement a loader last filled it
// with (registers added since then appear), the entry of the key picked
// before selected again and the text shown kept, without firing its handlers.
// False, and the box untouched, for a box no loader filled or whose entries
// the screen changed since; a statement that cannot run throws ord::ErroBanco
// and leaves the box as it was.
bool RECARREGAR_COMBO(QComboBox& cbo);

}  // namespace MDL_LOAD
