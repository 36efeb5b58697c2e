// Hands the shell the pupils subsystem's routines and forms.
#pragma once

namespace tav {

void installer_pupils();

} // namespace tav
