#pragma once

#include <functional>
#include <vector>

namespace engine {

// The engine's graphics quality level (an index into its list of levels). Back-ends subscribe
// to apply a change.
class QualitySettings {
public:
    static int GetQualityLevel() { return level_; }
    static void SetQualityLevel(int level, bool applyExpensiveChanges = true);
    static int Subscribe(std::function<void(int level, bool expensive)> listener);
    static void Unsubscribe(int id);

private:
    static inline int level_ = 1;
};

}  // namespace engine
