#pragma once

#include "engine/core/BinaryReader.h"
#include "engine/core/BinaryWriter.h"
#include "world/CityLayout.h"

namespace city {

// The city description as bytes and back: every record, field by field, in the order the
// generator made them, so a city read back is the city written, down to the bit.
class CityCodec {
public:
    static void Write(const CityLayout& layout, engine::BinaryWriter& out);
    // False, with the reader failed, when the bytes do not hold a whole city; the lookup indices
    // of a city read back are built again.
    static bool Read(engine::BinaryReader& in, CityLayout& layout);
};

}  // namespace city
