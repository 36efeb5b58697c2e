// Makes the word games, memory games and quiz windows available by name.
#pragma once

namespace tav {

void installer_jeux();

} // namespace tav
