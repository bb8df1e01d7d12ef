// Makes the UI components known to scene and template documents by their type names, with their
// configured fields. Runs once at start-up; calling it again changes nothing.
#pragma once

namespace zorrel::ui {

void RegisterUiComponents();

}  // namespace zorrel::ui
