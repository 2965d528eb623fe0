#include <gtest/gtest.h>

#include <filesystem>
#include <optional>

#include "platform/os/os.h"
#include "platform/os/os_control.h"

namespace {

namespace control = qev::os::control;
using qev::os::FileVersion;
using qev::os::searchedFileVersion;

class FileVersionSearch : public ::testing::Test {
 protected:
  void TearDown() override { control::reset(); }
  const std::filesystem::path here = std::filesystem::current_path();
};

TEST_F(FileVersionSearch, TheSystemAnswersUntilAHostIsSet) {
  control::reset();
  // No executable here carries a version resource.
  EXPECT_EQ(searchedFileVersion("Prepar3D.exe"), std::nullopt);
  EXPECT_EQ(searchedFileVersion("ld-linux-x86-64.so.2"), std::nullopt);
}

TEST_F(FileVersionSearch, FindsTheHostsFilesByNameInItsFolderFirst) {
  const FileVersion fsx{10, 0, 61637, 0};
  const FileVersion p3d{4, 5, 14, 34698};
  control::setHostExecutable("/sim/FSX.EXE", fsx);
  control::declareFile("/sim/Prepar3D.exe", p3d);
  control::declareFile(here / "Prepar3D.exe", FileVersion{2, 5, 0, 0});
  control::declareFile(here / "Lua5.1.dll", FileVersion{5, 1, 0, 0});
  control::declareFile("/sim/Gauges/Sound.dll", FileVersion{1, 0, 0, 0});
  control::declareFile("/sim/Plain.dll", std::nullopt);

  const struct {
    const char* name;
    std::optional<FileVersion> version;
  } cases[] = {
      {"fsx.exe", fsx},                         // the executable is one of the host's files
      {"Prepar3D.exe", p3d},                    // the host's folder before the current one
      {"PREPAR3D.EXE", p3d},                    // file names without regard to case
      {"Lua5.1.dll", FileVersion{5, 1, 0, 0}},  // then the current folder
      {"Sound.dll", std::nullopt},              // no other folder is searched
      {"Plain.dll", std::nullopt},              // there, without a version
      {"Prepar3D", std::nullopt},
      {"", std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(searchedFileVersion(c.name), c.version) << c.name;

  // A new executable moves the search to its own folder.
  control::setHostExecutable("/other/Prepar3D.exe", std::nullopt);
  EXPECT_EQ(searchedFileVersion("Prepar3D.exe"), std::nullopt);
  EXPECT_EQ(searchedFileVersion("fsx.exe"), std::nullopt);
  control::setHostExecutable("/elsewhere/host.exe", std::nullopt);
  EXPECT_EQ(searchedFileVersion("Prepar3D.exe"), (FileVersion{2, 5, 0, 0}));

  control::reset();
  EXPECT_EQ(searchedFileVersion("Lua5.1.dll"), std::nullopt);
}

}  // namespace
