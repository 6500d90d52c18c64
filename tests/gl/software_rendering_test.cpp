// What the saver knows of Mesa's software rasteriser, checked against the test's own X server
// (Xvfb, no direct rendering) and its real OpenGL driver (llvmpipe).
#include "x11/software_rendering.h"

#include <gtest/gtest.h>
#include <sched.h>

#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "gl/software_rasterizer.h"
#include "gui_app.h"
#include "x11/qt_gl_context.h"

namespace lv {
namespace {

struct ThreadsCase {
  int width, height, cores;
  int threads;
};

TEST(SoftwareRasterizerThreads, OnePerFullHdScreenOfPixelsAndNoMoreThanTheCores) {
  for (const ThreadsCase c :
       {ThreadsCase{640, 480, 16, 1}, ThreadsCase{1280, 720, 16, 1}, ThreadsCase{1920, 1080, 16, 1},
        ThreadsCase{1920, 1200, 16, 2}, ThreadsCase{2560, 1440, 16, 2},
        ThreadsCase{3840, 2160, 16, 4}, ThreadsCase{3 * 3840, 2160, 16, 12},
        ThreadsCase{3840, 2160, 2, 2}, ThreadsCase{1920, 1080, 0, 1}}) {
    SCOPED_TRACE(testing::Message() << c.width << " x " << c.height << ", " << c.cores << " cores");
    EXPECT_EQ(SoftwareRasterizerThreads(1LL * c.width * c.height, c.cores), c.threads);
  }
}

// One environment variable, set or unset for the test and restored afterwards.
class ScopedVariable {
 public:
  ScopedVariable(const char* name, const char* value) : name_(name) {
    if (const char* old = std::getenv(name)) old_ = old;
    if (value) {
      setenv(name, value, 1);
    } else {
      unsetenv(name);
    }
  }
  ~ScopedVariable() {
    if (old_) {
      setenv(name_, old_->c_str(), 1);
    } else {
      unsetenv(name_);
    }
  }
  ScopedVariable(const ScopedVariable&) = delete;
  ScopedVariable& operator=(const ScopedVariable&) = delete;

 private:
  const char* name_;
  std::optional<std::string> old_;
};

struct SizingCase {
  const char* name;
  const char* threads;  // LP_NUM_THREADS before, or unset
  const char* driver;   // GALLIUM_DRIVER, or unset
  const char* after;    // LP_NUM_THREADS after, or unset
  friend void PrintTo(const SizingCase& c, std::ostream* os) { *os << c.name; }
};

class SoftwareRasterizerSizing : public testing::TestWithParam<SizingCase> {};

// The test's X server is 1280 x 1024 without DRI: drawn in software, by one thread.
TEST_P(SoftwareRasterizerSizing, SetsTheThreadsForTheScreenUnlessTheUserChoseOrAnotherDriverDraws) {
  const SizingCase& c = GetParam();
  const ScopedVariable threads("LP_NUM_THREADS", c.threads);
  const ScopedVariable driver("GALLIUM_DRIVER", c.driver);
  SizeSoftwareRasterizer();
  const char* after = std::getenv("LP_NUM_THREADS");
  if (c.after) {
    ASSERT_NE(after, nullptr);
    EXPECT_STREQ(after, c.after);
  } else {
    EXPECT_EQ(after, nullptr);
  }
}

INSTANTIATE_TEST_SUITE_P(Environments, SoftwareRasterizerSizing,
                         testing::Values(SizingCase{"NoDri", nullptr, nullptr, "1"},
                                         SizingCase{"AskedForLlvmpipe", nullptr, "llvmpipe", "1"},
                                         SizingCase{"UserChoice", "7", nullptr, "7"},
                                         SizingCase{"AnotherDriver", nullptr, "softpipe", nullptr}),
                         [](const testing::TestParamInfo<SizingCase>& c) {
                           return std::string(c.param.name);
                         });

// A 4K screen wants four threads; a process that may run on fewer CPUs than that gets one per
// CPU, however many the machine has.
TEST(SoftwareRasterizerThreads, FollowTheCpusTheProcessMayRunOn) {
  cpu_set_t all;
  ASSERT_EQ(sched_getaffinity(0, sizeof all, &all), 0);
  std::vector<int> cpus;
  for (int cpu = 0; cpu < CPU_SETSIZE; ++cpu)
    if (CPU_ISSET(cpu, &all)) cpus.push_back(cpu);
  if (cpus.size() < 3) GTEST_SKIP() << "needs three CPUs to pin to two";
  for (const std::size_t pinned : {std::size_t{1}, std::size_t{2}}) {
    cpu_set_t some;
    CPU_ZERO(&some);
    for (std::size_t i = 0; i < pinned; ++i) CPU_SET(cpus[i], &some);
    ASSERT_EQ(sched_setaffinity(0, sizeof some, &some), 0);
    const ScopedVariable threads("LP_NUM_THREADS", nullptr);
    SetSoftwareRasterizerThreads(3840LL * 2160);
    const char* set = std::getenv("LP_NUM_THREADS");
    ASSERT_EQ(sched_setaffinity(0, sizeof all, &all), 0);
    ASSERT_NE(set, nullptr);
    EXPECT_EQ(std::string(set), std::to_string(pinned));
  }
}

TEST(MayKeepBackBuffer, HoldsForMesasSoftwareRasterizerThroughGlx) {
  test::GuiApp();
  const auto context = QtGlContext::Offscreen();
  context->MakeCurrent();
  EXPECT_TRUE(context->MayKeepBackBuffer());
}

}  // namespace
}  // namespace lv
