#pragma once
// CUIForm: the controller on a form template's root. It loads and instantiates its
// template, keeps the registry of its components and passes every lifecycle step on,
// computes its sorting order from priority, open order and render mode, and hides and
// shows itself by hide reasons.

#include <memory>
#include <string>
#include <vector>

#include "engine/scene/math_types.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "ui/form/tiled_hit_tester.h"

class CAsset;

namespace engine {
class Camera;
class Canvas;
class CanvasScaler;
class GraphicRaycaster;
}  // namespace engine

namespace UGUI {

class CUIComponent;

enum class enFormPriority {
  Priority0 = 0, Priority1, Priority2, Priority3, Priority4, Priority5, Priority6, Priority7, Priority8, Priority9,
  Loading = 10,
};

enum enFormHideFlag { HideByCustom = 1, HideByOtherForm = 2 };

class CUIForm : public engine::Behaviour {
 public:
  static constexpr int c_priorityOrderMask = 1000;
  static constexpr int c_openOrderMask = 10;
  static constexpr int c_overlayOrderMask = 10000;
  static constexpr int c_renderModeRevertCounter = 30;

  CUIForm();
  ~CUIForm() override;

  // Template fields.
  engine::Vector2 m_referenceResolution;
  bool m_isSingleton = true;
  bool m_isModal = true;
  enFormPriority m_priority = enFormPriority::Priority3;
  int m_group = 0;
  bool m_disableInput = false;
  bool m_hideUnderForms = false;
  bool m_alwaysKeepVisible = false;
  bool m_isExceptionOfRaycastSorting = false;
  bool m_isAlwaysExit = false;

  std::string m_formPath;
  bool m_useFormPool = false;

  // Loads and instantiates the template at `formPath`; null (logged) when it cannot.
  static CUIForm* LoadRes(const std::string& formPath);

  void Awake() override;
  void OnDestroy() override;

  void Open(const std::string& formPath, engine::Camera* camera, int sequence, bool exist, int openOrder);
  void Open(int sequence, bool exist, int openOrder);
  void Initialize();
  void UnInitialize();
  void Close();
  bool TurnToClosed();
  bool IsNeedClose() const { return m_isNeedClose; }
  bool IsClosed() const { return m_isClosed; }
  bool IsInitialized() const { return m_isInitialized; }

  void CustomUpdate();
  void CustomLateUpdate();

  void SetDisplayOrder(int openOrder);
  int CalculateSortingOrder(int priority, int openOrder) const;
  int CompareTo(const CUIForm& other) const;
  int GetSortingOrder() const { return m_sortingOrder; }
  int GetSequence() const { return m_sequence; }
  int GetOpenOrder() const { return m_openOrder; }
  void SetPriority(enFormPriority priority);
  void RestorePriority();

  void Hide(int hideFlag);
  void Appear(int hideFlag);
  bool IsHided() const { return m_isHided; }
  int hideFlags() const { return m_hideFlags; }
  void SetActive(bool active);
  void SetHideUnderForm(bool isHideUnderForm);
  void TryEnableInput(bool isEnable);

  engine::GraphicRaycaster* GetGraphicRaycaster() const;
  // The raycaster when it keeps its input images in screen tiles; null otherwise.
  ITiledHitTester* sgameGraphicRaycaster() const;
  // That hit tester is ready and in one of its cached modes.
  bool IsUseSGameGraphicRaycaster() const;
  // Its tiles are re-sorted once the frame stamp has moved on by 2.
  void RequestSGameGraphicRaycasterUpdateTiles();
  engine::Canvas* GetCanvas() const;
  engine::CanvasScaler* GetCanvasScaler() const;
  void SetCanvasEnable(bool bEnable);
  bool IsCanvasEnabled() const;
  bool IsOverlay() const;
  engine::Camera* GetCamera() const;
  void RefreshCanvasScaler();
  int GetRenderMode() const;
  void ChangeRenderMode(int targetMode);
  // A world-space form draws in screen space for a while after the screen size changes.
  void OnScreenResolutionChanged();
  // Puts the widget at the world position in this frame's and the next frame's late update.
  void InitializeWidgetPosition(engine::SceneObject* widget, engine::Vector3 worldPosition);

  void AddUIComponent(CUIComponent* uiComponent);
  void RemoveUIComponent(CUIComponent* uiComponent);
  void InitializeComponent(engine::SceneObject* root);
  void UnInitializeComponent();
  const std::vector<engine::Ref<CUIComponent>>& components() const { return m_uiComponents; }

  // The template asset; setting it releases the old one and retains the new one.
  const std::shared_ptr<CAsset>& asset() const { return asset_; }
  void SetAsset(std::shared_ptr<CAsset> asset);
  // This form's identity as an asset referencer: unique for the run, never reused.
  const std::string& referencerId() const { return referencerId_; }

 private:
  void ForEachComponent(void (CUIComponent::*hook)());

  bool m_isNeedClose = false;
  bool m_isClosed = false;
  int m_openOrder = 0;
  int m_sortingOrder = 0;
  int m_sequence = 0;
  bool m_isHided = false;
  int m_hideFlags = 0;
  int m_renderFrameStamp = 0;
  int m_renderModeRevertCounter = 0;
  int m_requestSGameGraphicRaycasterUpdateTilesFrameStamp = 0;  // 0: none
  struct CInitWidgetPosition {
    int m_renderFrameStamp;
    engine::Ref<engine::SceneObject> m_widget;
    engine::Vector3 m_worldPosition;
  };
  std::vector<CInitWidgetPosition> m_initWidgetPositions;
  bool m_isInitialized = false;
  bool m_listsExist = false;
  enFormPriority m_defaultPriority = enFormPriority::Priority3;
  engine::Ref<engine::Canvas> canvas_;
  engine::Ref<engine::CanvasScaler> canvasScaler_;
  engine::Ref<engine::GraphicRaycaster> graphicRaycaster_;
  std::vector<engine::Ref<CUIComponent>> m_uiComponents;
  std::vector<engine::Ref<CUIComponent>> m_customUpdateUIComponents;
  std::vector<engine::Ref<CUIComponent>> m_customLateUpdateUIComponents;
  std::shared_ptr<CAsset> asset_;
  std::string referencerId_;
};

}  // namespace UGUI
