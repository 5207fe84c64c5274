// Registers the classes of the objects this part of the program defines with the engine's object table.
#pragma once

namespace qm {

void register_startup_objects();

}  // namespace qm
