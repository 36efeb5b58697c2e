// The 41 odd-one-out themes built into the program. A theme is a heading
// followed by words of one topic; an expression of several words is stored
// as separate words and used so. The odd-one-out window fills its table
// from here each time it opens, and again when an external theme list is
// refused.
#pragma once

namespace tav {

// The number of built-in themes.
constexpr int kThemesIntegres = 41;

// themes_intrus entries 1 to 41 = the built-in themes, replacing what they
// held; entries 0, 42 and 43 keep their content.
void remplir_themes_intrus();

} // namespace tav
