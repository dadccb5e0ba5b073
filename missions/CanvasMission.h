#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace engine {
class AudioSource;
class Image;
class Text;
}  // namespace engine

// The 911 panel of the city's HUD. Its free-driving part shows the coin total; its call part
// plays an offer: 1.9 s of data analysis, then the title, the reward and the accept and refuse
// buttons, while the caller's message is typed out at most one character a frame and one every
// 0.06 s. Texts follow "lang" each time one is written.
class CanvasMission : public engine::Behaviour {
public:
    static constexpr int stepIdle = -1;
    static constexpr int stepAnalysing = 0;
    static constexpr int stepTyping = 1;
    static constexpr float analysisTime = 1.9f;  // s
    static constexpr float letterTime = 0.06f;   // s per character

    engine::Ref<engine::GameObject> FreeFlight;
    engine::Ref<engine::GameObject> Instruction;
    engine::Ref<engine::Text> TotalCoin;
    engine::Ref<engine::Text> call911Title;
    engine::Ref<engine::Text> call911CashPrice;
    engine::Ref<engine::Text> call911Explication;
    engine::Ref<engine::Text> call911AnalyseData;
    engine::Ref<engine::Image> ProgresseBar;
    engine::Ref<engine::GameObject> Progress;
    engine::Ref<engine::GameObject> btAccept;
    engine::Ref<engine::GameObject> btRefuse;
    engine::Ref<engine::Text> txtAccept;
    engine::Ref<engine::AudioSource> audioTypeWriter;

    int StepInstruction = stepIdle;
    float countTimeStep = 0.0f;
    int countLettreInstruction = 0;
    float countTimeInstruction = 0.0f;

    void Awake() override;
    void Update() override;

    // 0: the free-driving part, 1: the call part, anything else: neither.
    void ShowDialog(int i);
    void LaunchInstruction(bool isDebug);
    void EndInstruction();
    void RefreshTimeAccept(float t);
    void RefreshTotalCoin();

private:
    void Analyse();
    void ShowCall();
    void Type();
    void ShowButtons(bool show);
    static void SetText(engine::Text* text, const std::string& value);
};
