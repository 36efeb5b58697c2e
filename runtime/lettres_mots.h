// The characters a word is made of, for the main program's word tokenizer
// and for the split of the similar-words series: the digits, the letters
// of both cases with the accented letters of Windows-1252, the apostrophe
// and the hyphen. Every other character separates words.
#pragma once

#include <QString>

namespace rt {

const QString& lettresDeMot();

} // namespace rt
