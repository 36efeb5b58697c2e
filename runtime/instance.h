// One running copy per user session: a lock file in the user's runtime
// folder, never in the program folder that several stations share.
#pragma once

namespace rt {

// Takes the lock for the life of the process; false when another copy of
// the program already holds it.
bool instanceUnique();

} // namespace rt
