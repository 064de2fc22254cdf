#include "src/foundation/text_format.h"

#include "engine/log/log.h"

namespace game::foundation {

void ReportBadFormat(std::string_view format, std::string_view reason) {
    engine::log::error(fmt::format("bad text format \"{}\": {}", format, reason));
}

}  // namespace game::foundation
