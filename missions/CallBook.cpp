/*
 * Turns fixed tables of calls, group weights and arrest causes into the objects the missions use.
 * Groups walks the weight table and, for each kind, has Record copy the matching call sheets into
 * fresh OneRMission objects, with their places looked up in the city layout. Order names calls
 * only by ID, so its numbers have to exist in the sheet table. Causes and CauseMaterials read one
 * shared cause table, which keeps a text and its colour at the same index.
 */
#include "missions/CallBook.h"

#include <array>

#include "engine/math/Color.h"
#include "engine/render/Material.h"
#include "missions/MissionPrefabs.h"
#include "missions/OneRMission.h"

namespace {

using MissionType = Config::MissionType;

// Both pointers refer to string literals, which live as long as the program, so nothing here is
// owned or freed.
struct Text2 {
    const char* en;
    const char* zh;
};

// One row of the call table. The rows are filled by position, so a field added or moved here has
// to be added or moved in every row as well. A zero often means "does not apply", as with the
// speed cap of 0 in the checkpoint rows.
struct CallSheet {
    int id;
    MissionType type;
    // Picks the mission object and, through MissionPrefabs::PlaceOf, also the call's place.
    int prefab;
    Text2 title;
    Text2 objective;
    Text2 message;  // the arrest's is written when it is offered
    int coins;      // every kind but the arrest, whose reward follows the suspect
    bool traffic;
    float speed;     // km/h cap, 0 = none
    float timeleft;  // s; a drive to a goal gets its limit from the distance
};

// The arrest rows share one prefab number and so do the speed rows, because their calls differ
// only in texts, rewards and limits. The other kinds give each call a number of its own.
constexpr int arrest = MissionPrefabs::arrestPrefab;
constexpr int topSpeed = MissionPrefabs::speedPrefab;

// The tens digit of an ID follows the kind: 1 to 6 are arrests, 11 to 16 drives to a goal, 21 to
// 23 courses, 31 and 32 speed runs, 41 to 43 escorts. The code groups by the type field and not by
// the number, but Order refers to these IDs, so renumbering a row means changing that list too.
const CallSheet sheets[] = {
    {1,
     MissionType::Arrest,
     arrest,
     {"Stolen car reported", "车辆被盗报警"},
     {"Find the stolen car and stop it", "找到被盗车辆并将其拦下"},
     {"", ""},
     0,
     true,
     0,
     150},
    {2,
     MissionType::Arrest,
     arrest,
     {"Hit and run", "肇事逃逸"},
     {"Catch the driver who fled the scene", "追上逃离现场的司机"},
     {"", ""},
     0,
     true,
     0,
     140},
    {3,
     MissionType::Arrest,
     arrest,
     {"Bank robbery getaway", "银行劫匪逃跑"},
     {"Ram the getaway car until it stops", "撞击逃跑车辆直到它停下"},
     {"", ""},
     0,
     true,
     0,
     120},
    {4,
     MissionType::Arrest,
     arrest,
     {"Reckless driver", "危险驾驶"},
     {"Stop the driver before someone gets hurt", "在有人受伤之前拦下这名司机"},
     {"", ""},
     0,
     true,
     0,
     150},
    {5,
     MissionType::Arrest,
     arrest,
     {"Carjacking in progress", "正在发生劫车"},
     {"Chase the hijacked car and stop it", "追击被劫持的车辆并将其拦下"},
     {"", ""},
     0,
     true,
     0,
     130},
    {6,
     MissionType::Arrest,
     arrest,
     {"Wanted vehicle spotted", "发现通缉车辆"},
     {"Intercept the wanted vehicle", "拦截通缉车辆"},
     {"", ""},
     0,
     true,
     0,
     160},

    {11,
     MissionType::GoA,
     1,
     {"Bank alarm downtown", "市中心银行警报"},
     {"Drive to the bank, lights on", "开启警灯赶往银行"},
     {"The silent alarm of the Downtown bank just went off. Get there before they leave!",
      "市中心银行的无声警报刚刚响起。赶在劫匪离开之前到达！"},
     700,
     true,
     0,
     0},
    {12,
     MissionType::GoA,
     6,
     {"Officer needs backup", "警员请求支援"},
     {"Reach your colleague in Midtown", "赶到中城区支援同事"},
     {"Unit 12 is pinned down in Midtown and asks for backup. Move fast!",
      "12号警车在中城区被困，请求支援。快！"},
     750,
     true,
     0,
     0},
    {13,
     MissionType::GoA,
     7,
     {"Suspicious container", "可疑集装箱"},
     {"Drive to the harbour docks", "前往港口码头"},
     {"Dock workers heard knocking inside a sealed container. Go and check it.",
      "码头工人听到密封的集装箱里有敲击声。过去看看。"},
     650,
     true,
     0,
     0},
    {14,
     MissionType::GoA,
     9,
     {"Break-in at a school", "学校发生盗窃"},
     {"Get to the Northside school", "赶到北区的学校"},
     {"The caretaker saw two people climb in through a window of the Northside school.",
      "北区学校的看门人看到两个人从窗户爬了进去。"},
     700,
     true,
     0,
     0},
    {15,
     MissionType::GoA,
     10,
     {"Missing hiker", "登山者失踪"},
     {"Drive up to the trailhead in the Hills", "开车前往山区的步道入口"},
     {"A family lost contact with their father on the hill trail. Meet them at the trailhead.",
      "一家人与在山路上徒步的父亲失去了联系。到步道入口与他们会合。"},
     800,
     true,
     0,
     0},
    {16,
     MissionType::GoA,
     11,
     {"Crash on the North Bridge", "北桥发生车祸"},
     {"Secure the crash site on the bridge", "赶到桥上保护事故现场"},
     {"Two cars collided in the middle of the North Bridge. Traffic is blocked both ways.",
      "两辆车在北桥中间相撞，双向交通已经堵塞。"},
     750,
     true,
     0,
     0},

    {21,
     MissionType::Checkpoint,
     2,
     {"Pursuit training", "追捕训练"},
     {"Pass every checkpoint without touching a cone", "通过所有检查点，不要碰到锥桶"},
     {"The academy has set up a course downtown. Show the cadets how it is done.",
      "警校在市中心设置了一条训练路线。给学员们做个示范。"},
     800,
     false,
     0,
     0},
    {22,
     MissionType::Checkpoint,
     4,
     {"Road safety show", "道路安全表演"},
     {"Drive the course cleanly and keep off the grass", "干净利落地跑完路线，不要压到草地"},
     {"The mayor is watching the road safety show in Southside. No mistakes!",
      "市长正在南区观看道路安全表演。不许出错！"},
     850,
     false,
     0,
     0},
    {23,
     MissionType::Checkpoint,
     8,
     {"Cone slalom", "锥桶绕桩"},
     {"Weave through the gates to the finish", "穿过各个关口直到终点"},
     {"The Northside traffic unit bets you cannot beat their slalom course.",
      "北区交警队打赌你跑不赢他们的绕桩路线。"},
     900,
     false,
     0,
     0},

    {31,
     MissionType::ReachSpeed,
     topSpeed,
     {"Radar calibration", "测速雷达校准"},
     {"Reach 250 km/h before the time runs out", "在时间结束前达到250 km/h"},
     {"The new highway radar needs a run at full speed. Floor it!",
      "新的高速公路雷达需要一次全速测试。油门踩到底！"},
     900,
     false,
     0,
     60},
    {32,
     MissionType::ReachSpeed,
     topSpeed,
     {"Organ transport", "器官运输"},
     {"Reach 250 km/h to catch up with the ambulance", "达到250 km/h追上救护车"},
     {"An ambulance with a donor organ left without its escort. Catch up at top speed!",
      "一辆载有捐献器官的救护车没等护送就出发了。全速追上它！"},
     1000,
     false,
     0,
     50},

    {41,
     MissionType::Escort,
     12,
     {"VIP escort", "贵宾护送"},
     {"Stay close to the minister's car", "紧跟部长的车辆"},
     {"A foreign minister is visiting Midtown. Keep his car in sight at all times.",
      "一位外国部长正在访问中城区。时刻让他的车保持在你的视线内。"},
     800,
     true,
     100,
     0},
    {42,
     MissionType::Escort,
     13,
     {"Cash transport", "运钞车护送"},
     {"Follow the armoured truck", "跟随运钞车"},
     {"The armoured truck leaves Riverside with the week's takings. Stay with it.",
      "运钞车载着一周的营业款离开河畔区。跟紧它。"},
     850,
     true,
     90,
     0},
    {43,
     MissionType::Escort,
     14,
     {"Witness protection", "证人保护"},
     {"Escort the witness to the courthouse", "护送证人前往法院"},
     {"A key witness must reach the court safely. Someone may try to stop the car.",
      "一名关键证人必须安全抵达法院。有人可能会试图拦截这辆车。"},
     900,
     true,
     0,
     0},
};

// The weight belongs to the whole kind and is not multiplied by its number of calls: arrests weigh
// 40 with six sheets, speed runs 10 with two.
struct Group {
    MissionType type;
    // The five weights add up to 40 + 25 + 15 + 10 + 10 = 100, so raising one means lowering
    // another to keep the total.
    int frequence;  // out of 100
};

// Arrests are the heart of the job.
constexpr Group groups[] = {{MissionType::Arrest, 40},
                            {MissionType::GoA, 25},
                            {MissionType::Checkpoint, 15},
                            {MissionType::ReachSpeed, 10},
                            {MissionType::Escort, 10}};

// Keeping the text and the colour in one row means a new cause cannot get one without a place for
// the other.
struct Cause {
    Text2 text;
    engine::Color marker;
};

// The position in this table is the cause's index in both lists built from it. Inserting a row in
// the middle shifts the later causes in both lists together.
const Cause causes[] = {
    {{"Stolen vehicle", "盗窃车辆"}, {1.0f, 0.15f, 0.1f, 1.0f}},
    {{"Hit and run", "肇事逃逸"}, {1.0f, 0.55f, 0.05f, 1.0f}},
    {{"Armed robbery", "持械抢劫"}, {1.0f, 0.9f, 0.1f, 1.0f}},
    {{"Drunk driving", "醉酒驾驶"}, {0.65f, 0.3f, 1.0f, 1.0f}},
    {{"Street racing", "非法飙车"}, {0.1f, 0.9f, 1.0f, 1.0f}},
    {{"Carjacking", "劫持车辆"}, {1.0f, 0.2f, 0.8f, 1.0f}},
    {{"Running red lights", "闯红灯"}, {0.2f, 1.0f, 0.3f, 1.0f}},
    {{"Drug trafficking", "贩卖毒品"}, {0.95f, 0.95f, 0.95f, 1.0f}},
};

// Copies a sheet into a new shared record, so later changes to a call during play leave the table
// untouched. EarnCoin is not filled here, only DefaultCoin; for an arrest that default is 0 and
// both messages are empty.
std::shared_ptr<OneRMission> Record(const CallSheet& s, const city::CityLayout& layout) {
    auto call = std::make_shared<OneRMission>();
    call->ID = s.id;
    call->Type = s.type;
    call->Titre911 = s.title.en;
    call->Titre911CN = s.title.zh;
    call->DefaultObjectif = s.objective.en;
    call->DefaultObjectifCN = s.objective.zh;
    call->Message911 = s.message.en;
    call->Message911CN = s.message.zh;
    call->DefaultCoin = s.coins;
    call->Traffic = s.traffic;
    call->Speed = s.speed;
    call->PrefabID = s.prefab;
    call->Timeleft = s.timeleft;
    // The place is looked up by prefab number and not by call ID, so a new goal, course or escort
    // needs a prefab that PlaceOf can resolve in this layout.
    call->position = MissionPrefabs::PlaceOf(s.prefab, layout);
    return call;
}

}  // namespace

// Builds new records on every call, so two results share no call objects. The groups come out in
// the order of the weight table and the calls inside each in the order of the sheets.
std::vector<OneTypeMission> CallBook::Groups(const city::CityLayout& layout) {
    std::vector<OneTypeMission> result;
    for (const Group& g : groups) {
        OneTypeMission group;
        group.Frequence = g.frequence;
        for (const CallSheet& s : sheets) {
            // Scans the whole sheet table for each kind, so rows of one kind need not stand
            // together. A kind without a sheet would still give a group, with its weight but no
            // calls.
            if (s.type == g.type) group.allSubMission.push_back(Record(s, layout));
        }
        result.push_back(std::move(group));
    }
    return result;
}

// Arrests stand at the even indices and run through 1 to 6 in turn: 1, 2, 3, 4, 5, 6, 1 and so on.
// The 14 odd places hold each of the 14 other calls once, for 28 entries in all. A new call
// outside the arrests needs an arrest beside it to keep the alternation.
std::vector<int> CallBook::Order() {
    return {1, 11, 2, 21, 3, 12, 4, 31, 5, 41, 6, 13, 1, 22,
            2, 14, 3, 42, 4, 15, 5, 23, 6, 32, 1, 16, 2, 43};
}

// The language is fixed when the list is built; a later switch needs a new list, though the
// indices stay the same.
std::vector<std::string> CallBook::Causes(bool chinese) {
    std::vector<std::string> list;
    for (const Cause& c : causes) list.emplace_back(chinese ? c.text.zh : c.text.en);
    return list;
}

// Makes separate material objects on every call, in table order, so index 2 is the yellow marker
// for "Armed robbery".
std::vector<std::shared_ptr<engine::Material>> CallBook::CauseMaterials() {
    std::vector<std::shared_ptr<engine::Material>> list;
    for (const Cause& c : causes) {
        auto material = std::make_shared<engine::Material>();
        // The name stays English in either language, so it does not change with the player's
        // setting.
        material->SetName(std::string("Suspect ") + c.text.en);
        material->SetColor(c.marker);
        // The emission gets the same colour as the surface, so the marker keeps its hue where
        // little light falls on it.
        material->SetColor("_EmissionColor", c.marker);
        list.push_back(std::move(material));
    }
    return list;
}
