#pragma once
// What a header needs to declare a scene-data reader for a type of its own: the codec template, the
// reader's context and the float list reader, with JSON values only declared (nlohmann/json_fwd.hpp),
// so that including the header does not compile the JSON library. Bodies that look into a JSON value
// go in a .cpp file, or include field_codec.h.
#include <cstddef>
#include <nlohmann/json_fwd.hpp>

namespace engine::core {

class FieldReadContext;

template <class V, class Enable = void>
struct FieldCodec;

bool readFloats(float* out, std::size_t count, const nlohmann::json& v);

}  // namespace engine::core
