// One direction of the translation between the user's terminal and the program.
#pragma once

#include <iconv.h>

#include <cstddef>
#include <string>
#include <string_view>

namespace trelvin::term {

// Translates a stream of bytes from one encoding to another with iconv(3), in
// pieces as they arrive: a character whose bytes are split between two pieces is
// kept back until its rest comes. A byte that is no character of the source, or a
// character that the target has no transliteration for, becomes '?', so that a
// stray byte never stops the stream.
class TRecoder {
 public:
  TRecoder(const char* toCode, const char* fromCode);
  ~TRecoder();
  TRecoder(const TRecoder&) = delete;
  TRecoder& operator=(const TRecoder&) = delete;

  // False when iconv knows no conversion between the two encodings.
  bool IsOpen() const;

  // Appends the translation of bytes to out.
  void Convert(std::string_view bytes, std::string& out);

  // Bytes of an incomplete character waiting for the next piece.
  std::size_t Pending() const { return Kept.size(); }

 private:
  iconv_t Descriptor;
  std::string Kept;
};

}  // namespace trelvin::term
