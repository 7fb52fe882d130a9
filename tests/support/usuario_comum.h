#pragma once
// File permissions do not bind root, and the tests may run as root (CI does): there
// `comoUsuarioComum` runs the body in a death-test child under the user id 65534, and the
// child's failures come back through its exit code and stderr. As any other user the body
// simply runs.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <functional>

namespace teste {

inline void comoUsuarioComum(const std::function<void()>& corpo) {
    if (geteuid() != 0) {
        corpo();
        return;
    }
    EXPECT_EXIT(
        {
            if (setgid(65534) != 0 || setuid(65534) != 0) {
                std::fprintf(stderr, "setuid falhou\n");
                std::_Exit(2);
            }
            corpo();
            const auto* resultado =
                ::testing::UnitTest::GetInstance()->current_test_info()->result();
            for (int i = 0; i < resultado->total_part_count(); ++i) {
                const auto& parte = resultado->GetTestPartResult(i);
                if (parte.failed())
                    std::fprintf(stderr, "%s:%d: %s\n", parte.file_name(), parte.line_number(),
                                 parte.message());
            }
            std::_Exit(::testing::Test::HasFailure() ? 1 : 0);
        },
        ::testing::ExitedWithCode(0), "");
}

}  // namespace teste
