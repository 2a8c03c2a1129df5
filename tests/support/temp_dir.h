// A fresh directory that the test works in: created (mkdtemp) and made the
// current directory on construction; on destruction the previous current
// directory comes back and the directory is removed with all it holds.
#pragma once
#include <string>

namespace lsttest {

class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  const std::string& path() const { return path_; }
  // Writes `bytes` to a file in it; answers the file's full path.
  std::string write(const std::string& name, const std::string& bytes) const;
  // The bytes of a file in it ("" when it does not exist).
  std::string read(const std::string& name) const;
  bool exists(const std::string& name) const;

 private:
  std::string path_;
  std::string previous_;
};

}  // namespace lsttest
