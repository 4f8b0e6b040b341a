#pragma once
// Fields more than one message carries, written and read the same way everywhere.
#include <string>
#include <string_view>

#include "online/protocol/bit_reader.h"
#include "online/protocol/bit_writer.h"
#include "online/protocol/quantization.h"
#include "online/protocol/snake_look.h"

namespace wl::protocol {

// Texts: a length in 7 bits (at most kMaxNameBytes for names, kMaxCloseTextBytes for close
// texts), then the bytes, which must be well-formed UTF-8 (BadText otherwise). A writer cuts
// a longer text on a character boundary.
void WriteName(BitWriter& out, std::string_view name);
std::string ReadName(BitReader& in);
void WriteCloseText(BitWriter& out, std::string_view text);
std::string ReadCloseText(BitReader& in);

void WriteLook(BitWriter& out, const SnakeLook& look);
SnakeLook ReadLook(BitReader& in);

void WritePosition(BitWriter& out, QuantizedPosition p);
QuantizedPosition ReadPosition(BitReader& in);

}  // namespace wl::protocol
