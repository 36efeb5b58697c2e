// What the cloze windows' tests share: a long story (more than 600
// characters, a line end inside) for the font sizes and the sheets.
#pragma once

#include <QString>

namespace closuretest {

inline const QString kHistoire = QStringLiteral(
    "Once upon a time, a small elephant walked to the river. It was an extraordinarily hot day and "
    "the water looked cool.\r\nThe elephant drank slowly, then splashed its friends who laughed loudly. "
    "After a while they all rested under an enormous tree until the evening came. Then everyone went "
    "home happily, singing together along the dusty road.");

} // namespace closuretest
