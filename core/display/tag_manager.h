#pragma once
// TagManager: the names of the engine layers (in layer order 0 to 11) and tags the project
// uses.

class TagManager {
 public:
  struct Layer {
    static constexpr char Default[] = "Default";
    static constexpr char TransparentFX[] = "TransparentFX";
    static constexpr char IgnoreRaycast[] = "Ignore Raycast";
    static constexpr char Default_3[] = "";
    static constexpr char Water[] = "Water";
    static constexpr char UI[] = "UI";
    static constexpr char Default_6[] = "";
    static constexpr char Default_7[] = "";
    static constexpr char _3DUI[] = "3DUI";
    static constexpr char Hide[] = "Hide";
    static constexpr char UIRaw[] = "UIRaw";
    static constexpr char Particles[] = "Particles";

    // The layer number of a name ("Hide" is 9), or -1 for a name not in the table.
    static int NameToLayer(const char* name);
    // The name of a layer number, "" outside 0..11.
    static const char* LayerToName(int layer);
  };

  struct Tag {
    static constexpr char Untagged[] = "Untagged";
    static constexpr char Respawn[] = "Respawn";
    static constexpr char Finish[] = "Finish";
    static constexpr char EditorOnly[] = "EditorOnly";
    static constexpr char MainCamera[] = "MainCamera";
    static constexpr char Player[] = "Player";
    static constexpr char GameController[] = "GameController";
  };
};
