// Makes the cloze windows available by name.
#pragma once

namespace tav {

void installer_exercices_cloze();

} // namespace tav
