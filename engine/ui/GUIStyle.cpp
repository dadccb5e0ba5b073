/*
 * Supplies one shared read-only style, built on first use.
 */
#include "engine/ui/GUIStyle.h"

namespace engine {

const GUIStyle& GUIStyle::none() {
    static const GUIStyle style("none");
    return style;
}

}  // namespace engine
