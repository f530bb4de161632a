// Registers a test case whose body gets the runner's options, so that the
// cases need no global state to learn which program they drive. A case that
// needs what the program's platform lacks is skipped, saying so.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <utility>

#include "runner_options.hpp"

namespace ragozo::e2e {

using CaseBody = std::function<void(const RunnerOptions&)>;

class RegisteredCase final : public ::testing::Test {
 public:
  RegisteredCase(CaseBody body, RunnerOptions options, Features needs)
      : body_(std::move(body)), options_(std::move(options)), needs_(std::move(needs)) {}
  void TestBody() override {
    for (const Feature feature : needs_) {
      if (std::find(options_.lacking.begin(), options_.lacking.end(), feature) !=
          options_.lacking.end()) {
        GTEST_SKIP() << "the program's platform lacks " << feature_name(feature);
      }
    }
    body_(options_);
  }

 private:
  CaseBody body_;
  RunnerOptions options_;
  Features needs_;
};

inline void register_case(const std::string& suite, const std::string& name, CaseBody body,
                          const RunnerOptions& options, const char* file, int line,
                          Features needs = {}) {
  ::testing::RegisterTest(
      suite.c_str(), name.c_str(), nullptr, nullptr, file, line,
      [body = std::move(body), options, needs = std::move(needs)]() -> ::testing::Test* {
        return new RegisteredCase(body, options, needs);
      });
}

}  // namespace ragozo::e2e
