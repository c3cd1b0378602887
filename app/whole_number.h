#pragma once
// Whole-number options of the command line: text that is not a number says so, a number out of its range
// says that, instead of one message for both.

#include <CLI/CLI.hpp>

namespace dw {

/// Accepts decimal integers from `lowest` to `highest`. "--stage abc": "expected a whole number, found
/// \"abc\""; "--stage 99": "expected a whole number from 0 to 79, found 99".
CLI::Validator wholeNumber(long long lowest, long long highest);

}  // namespace dw
