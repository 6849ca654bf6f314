// What the DOS services learn of the disk as a run goes. Where a host's
// names may differ in case from the DOS names, each lookup is remembered,
// so that a name is resolved once, and a directory read at most once, in
// one step of the run. The run says where a step ends.
#pragma once

namespace zarn {

/// Forgets everything learnt of the disk: a lookup after it looks at the
/// directories as they are now. The run calls it after every wait for a
/// key, where the board may have changed meanwhile.
void ForgetLookups();

}  // namespace zarn
