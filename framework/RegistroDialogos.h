#pragma once

// Makes TF_EntryGrid5's "&Filtro" open TF_FiltroGlobal2 and its "&Imprime" print a
// TF_Listagem5 of its grid in the preview. Run once at the module's start-up.
void RegistraDialogosEntryGrid();
