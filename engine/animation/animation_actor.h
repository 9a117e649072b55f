// Plays one character's animations as the state machine of its KFM model:
// the scene and KF files are loaded, a controller manager sits on the model
// root, and every frame the actor moves from the playing sequence to the
// requested one with the model's transition (blend at text keys, morph,
// cross-fade, chain). Layers run beside the main sequence; registered
// events (activation, deactivation, text keys, the "end" key) are raised at
// once or predicted and fired when the clock reaches them.
#pragma once

#include "engine/animation/controller_manager.h"
#include "engine/animation/kfm_model.h"
#include "engine/main/ref_object.h"
#include "engine/main/ref_ptr.h"

#include <cfloat>
#include <cstdint>
#include <deque>
#include <map>
#include <vector>

class NiAnimationActor;
class NiAVObject;
class NiBoneLODController;
class NiStream;

class NiAnimationActorCallback {
public:
    virtual ~NiAnimationActorCallback() = default;
    virtual void OnActivated(NiAnimationActor* pkActor, std::int32_t iSequenceID, float fCurrentTime,
                             float fEventTime) = 0;
    virtual void OnDeactivated(NiAnimationActor* pkActor, std::int32_t iSequenceID, float fCurrentTime,
                               float fEventTime) = 0;
    virtual void OnTextKey(NiAnimationActor* pkActor, std::int32_t iSequenceID,
                           const NiSharedString& kTextKey, NiTextKeyFilter* pkFilter, float fCurrentTime,
                           float fEventTime) = 0;
    virtual void OnEndKey(NiAnimationActor* pkActor, std::int32_t iSequenceID, float fCurrentTime,
                          float fEventTime) = 0;
};

class NiAnimationActor : public NiRefObject {
public:
    static constexpr std::int32_t NO_SEQUENCE = -2;
    static constexpr std::int32_t ANY_SEQUENCE = -1;
    // A chain step that lasts until its "end" key moves on this long before.
    static constexpr float CHAIN_END_LEAD = 0.0333f;

    enum TransitionState : std::uint32_t {
        TRANS_NONE = 0,
        TRANS_BLEND = 1,
        TRANS_MORPH = 2,
        TRANS_CROSSFADE = 3
    };
    enum EventType : std::uint32_t {
        EVENT_ACTIVATED = 0,
        EVENT_DEACTIVATED = 1,
        EVENT_TEXT_KEY = 2,
        EVENT_END_KEY = 3
    };

    class CallbackRegistration : public NiRefObject {
    public:
        std::uint32_t m_eEventType = EVENT_ACTIVATED;
        std::int32_t m_iSequenceID = ANY_SEQUENCE;
        NiTextKeyFilterPtr m_spFilter;
    };
    struct QueuedEvent {
        float m_fTime = 0.0f;
        std::uint32_t m_eEventType = EVENT_ACTIVATED;
        std::int32_t m_iSequenceID = NO_SEQUENCE;
        NiTextKeyFilterPtr m_spFilter;
        NiSharedString m_kText;
    };

    // The shared texts "end" and "start" (library start-up and shutdown).
    static void CreateSharedTexts();
    static void ReleaseSharedTexts();
    static const NiSharedString& GetEndText();
    static const NiSharedString& GetStartText();

    // Null when the KFM file cannot be read or, loading now, the scene.
    static NiAnimationActor* Create(const char* pcKfmPath, bool bCumulative, bool bLoadFilesNow,
                                    NiStream* pkStream = nullptr);
    static NiAnimationActor* CreateFromModel(NiKFMModel* pkModel, const char* pcKfmPath, bool bCumulative,
                                             bool bLoadFilesNow, NiStream* pkStream = nullptr);
    NiAnimationActor(NiKFMModel* pkModel, bool bCumulative);
    ~NiAnimationActor() override;

    bool LoadSceneFile(NiStream* pkStream);
    bool LoadAll(NiStream* pkStream);
    bool ReplaceSceneRoot(NiAVObject* pkRoot);
    bool LoadSequences(NiStream* pkStream);
    bool LoadOneSequence(std::int32_t iID, bool bLoadFile, NiStream& kStream);
    bool AddSequence(std::int32_t iID, NiControllerSequence* pkSequence);
    void DropSequence(std::int32_t iID);
    // The id of the sequence of that name in the actor's table; when none has
    // it, FindSequenceByName's answer.
    std::int32_t FindSequenceID(const char* pcName) const;
    // A second lookup by name for actors that keep names of their own;
    // NO_SEQUENCE here.
    virtual std::int32_t FindSequenceByName(const char* pcName) const;
    NiControllerSequence* GetSequence(std::int32_t iID) const;

    bool RequestSequence(std::int32_t iID);
    void Update(float fTime);
    void Reset();
    bool ActivateLayer(std::int32_t iID, std::int8_t cPriority, bool bStartOver, float fWeight,
                       float fEaseInTime);
    bool DeactivateLayer(std::int32_t iID, float fEaseOutTime);
    NiAnimationActor* Clone();
    // Gives the target (made over the same model) a clone of this actor's
    // scene, controller manager and sequences; false without a scene.
    bool CloneInto(NiAnimationActor& kTarget) const;

    // ---- events
    bool RegisterEvent(std::uint32_t eEventType, NiTextKeyFilter* pkFilter = nullptr);
    bool UnregisterEvent(std::uint32_t eEventType, NiTextKeyFilter* pkFilter = nullptr);
    void RaiseActivated(std::int32_t iID);
    void RaiseDeactivated(std::int32_t iID);
    void RebuildEventQueue();
    void DispatchEvents();
    void RemoveQueuedEvents(std::uint32_t eEventType, NiTextKeyFilter* pkFilter);
    const std::vector<QueuedEvent>& GetEventQueue() const { return m_kEventQueue; }

    // ---- accessors
    std::int32_t GetRequestedID() const { return m_iRequestedID; }
    std::int32_t GetPlayingID() const { return m_iPlayingID; }
    std::int32_t GetIncomingID() const { return m_iIncomingID; }
    TransitionState GetTransitionState() const { return m_eTransition; }
    bool IsBlendWaiting() const { return m_bBlendWaiting; }
    bool IsChaining() const { return m_bChaining; }
    NiAVObject* GetSceneRoot() const { return m_spSceneRoot; }
    NiControllerManager* GetControllerManager() const { return m_spCtrlManager; }
    NiBoneLODController* GetBoneLODController() const { return m_pkLODController; }
    NiKFMModel* GetKFMModel() const { return m_spModel; }
    bool GetCumulative() const { return m_bCumulative; }
    NiAnimationActorCallback* GetCallbackObject() const { return m_pkListener; }
    void SetCallbackObject(NiAnimationActorCallback* pkListener) { m_pkListener = pkListener; }

protected:
    // Sets the model's base folder from the KFM path and, loading now, loads
    // the scene and the sequences into the newly made actor; null (the actor
    // destroyed) when the scene cannot be loaded.
    static NiAnimationActor* FinishCreate(NiAnimationActor* pkActor, const char* pcKfmPath,
                                          bool bLoadFilesNow, NiStream* pkStream);
    // The actor a clone starts as: one of the same class on the same model.
    virtual NiAnimationActor* NewActorForClone() const;

private:
    struct Prediction {
        float m_fDestEndKey = -FLT_MAX;
        float m_fTimeToEnd = -FLT_MAX;
        float m_fSourceStartKey = -FLT_MAX;
        bool m_bValid = false;
    };
    Prediction PredictTransition(NiControllerSequence* pkSource, NiControllerSequence* pkDest,
                                 const NiKFMModel::KFMTransition* pkTransition, float fFromKey,
                                 float fStartKey) const;
    float ChainEventTime(std::uint32_t eEventType, std::int32_t iID, NiControllerSequence* pkSequence,
                         NiTextKeyFilter* pkFilter);
    void ResetState();
    void StartTransition(std::int32_t iWanted, NiControllerSequence* pkWanted, float fTime);
    float EventTime(std::uint32_t eEventType, std::int32_t iID, NiTextKeyFilter* pkFilter);
    void InsertEvent(float fTime, std::uint32_t eEventType, std::int32_t iID, NiTextKeyFilter* pkFilter);
    void RemoveLayerID(std::int32_t iID);
    bool IsLayerID(std::int32_t iID) const;

    NiKFMModelPtr m_spModel;
    NiRefPtr<NiAVObject> m_spSceneRoot;
    NiControllerManagerPtr m_spCtrlManager;
    NiRefPtr<NiTimeController> m_spLODController;
    NiBoneLODController* m_pkLODController = nullptr;
    NiAnimationActorCallback* m_pkListener = nullptr;
    std::int32_t m_iRequestedID = NO_SEQUENCE;
    float m_fTime = -FLT_MAX;
    float m_fQueueEndTime = FLT_MAX;
    bool m_bQueueStale = false;
    bool m_bBlendWaiting = false;
    TransitionState m_eTransition = TRANS_NONE;
    float m_fTransitionStart = FLT_MAX;
    float m_fTransitionEnd = -FLT_MAX;
    float m_fSourceKeyTime = -FLT_MAX;
    NiSharedString m_kDestTextKey;
    std::int32_t m_iPlayingID = NO_SEQUENCE;
    NiControllerSequence* m_pkPlayingSequence = nullptr;
    std::int32_t m_iIncomingID = NO_SEQUENCE;
    NiControllerSequence* m_pkIncomingSequence = nullptr;
    float m_fChainStepTime = -FLT_MAX;
    std::deque<std::int32_t> m_kChainSteps;
    std::deque<float> m_kChainStepLengths;
    bool m_bChaining = false;
    bool m_bCumulative = false;
    std::map<std::int32_t, NiControllerSequence*> m_kSequencesByID;
    std::vector<NiRefPtr<CallbackRegistration>> m_kRegistrations;
    std::vector<QueuedEvent> m_kEventQueue;
    // Raised when the queue is emptied or rebuilt, so that dispatch notices
    // a callback that changed it.
    std::uint32_t m_uiQueueGeneration = 0;
    std::vector<std::int32_t> m_kLayerIDs;
    NiTextKeyFilterPtr m_spEndFilter;
};

using NiAnimationActorPtr = NiRefPtr<NiAnimationActor>;
