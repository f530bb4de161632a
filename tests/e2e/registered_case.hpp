// Registers a test case whose body gets the runner's options, so that the
// cases need no global state to learn which program they drive.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>

#include "runner_options.hpp"

namespace ragozo::e2e {

using CaseBody = std::function<void(const RunnerOptions&)>;

class RegisteredCase final : public ::testing::Test {
 public:
  RegisteredCase(CaseBody body, RunnerOptions options)
      : body_(std::move(body)), options_(std::move(options)) {}
  void TestBody() override { body_(options_); }

 private:
  CaseBody body_;
  RunnerOptions options_;
};

inline void register_case(const std::string& suite, const std::string& name, CaseBody body,
                          const RunnerOptions& options, const char* file, int line) {
  ::testing::RegisterTest(suite.c_str(), name.c_str(), nullptr, nullptr, file, line,
                          [body = std::move(body), options]() -> ::testing::Test* {
                            return new RegisteredCase(body, options);
                          });
}

}  // namespace ragozo::e2e
