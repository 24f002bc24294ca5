#include "launcher/URecoder.h"

#include <cerrno>

namespace trelvin::term {
namespace {

const iconv_t NoDescriptor = reinterpret_cast<iconv_t>(-1);

}  // namespace

TRecoder::TRecoder(const char* toCode, const char* fromCode)
    // //TRANSLIT: a character the target lacks becomes its nearest form or '?'
    // instead of a failure.
    : Descriptor(iconv_open((std::string(toCode) + "//TRANSLIT").c_str(), fromCode)) {}

TRecoder::~TRecoder() {
  if (IsOpen()) iconv_close(Descriptor);
}

bool TRecoder::IsOpen() const { return Descriptor != NoDescriptor; }

void TRecoder::Convert(std::string_view bytes, std::string& out) {
  Kept.append(bytes);
  char* from = Kept.data();
  std::size_t fromLeft = Kept.size();
  while (fromLeft > 0) {
    char buffer[1024];
    char* to = buffer;
    std::size_t toLeft = sizeof buffer;
    const std::size_t result = iconv(Descriptor, &from, &fromLeft, &to, &toLeft);
    const int error = errno;
    out.append(buffer, static_cast<std::size_t>(to - buffer));
    if (result != static_cast<std::size_t>(-1) || error == E2BIG) continue;
    if (error == EINVAL) break;  // the piece ends inside a character: keep its bytes
    out.push_back('?');          // EILSEQ: drop one byte and go on after it
    ++from;
    --fromLeft;
  }
  Kept.erase(0, Kept.size() - fromLeft);
}

}  // namespace trelvin::term
