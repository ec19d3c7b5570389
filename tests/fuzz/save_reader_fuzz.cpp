// Feeds arbitrary bytes to the save reader: it must refuse them without a crash, a hang or a huge
// allocation. Run with the fuzz preset: build/fuzz/tests/save_reader_fuzz tests/fuzz/corpus
#include <cstddef>
#include <cstdint>
#include <string>

#include "core/save/save_data.h"
#include "core/save/save_format.h"
#include "engine/storage/nrbf.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::span<const std::uint8_t> bytes(data, size);
  std::string error;
  if (auto graph = Engine::Nrbf::Read(bytes, &error)) {
    // What was read must write again.
    Engine::Nrbf::Write(*graph);
  }
  if (auto save = Vessaro::ReadSave(bytes, &error)) {
    save->FixData();
    Vessaro::WriteSave(*save);
  }
  return 0;
}
