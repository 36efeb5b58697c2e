// Font families the forms of both programs are designed with, mapped to
// the metric-compatible families installed with them.
#pragma once

namespace rt {

void installer_substitutions_polices();

} // namespace rt
