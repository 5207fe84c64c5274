// The build configuration the tested program was built in. A "Demo" build starts the demo session whatever the
// command line says, so the modes the command line chooses (auto-runs, server sessions, the developer menu) are
// tested in other builds only.
#pragma once

#include <string_view>

#include <gtest/gtest.h>

namespace qm::test {

inline bool demo_build() { return std::string_view(QM_BUILD_CONFIGURATION) == "Demo"; }

}  // namespace qm::test

#define QM_SKIP_IN_DEMO_BUILD() \
    if (qm::test::demo_build()) GTEST_SKIP() << "a \"Demo\" build starts the demo session, whatever the command line says"
