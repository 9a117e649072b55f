// Emitters: modifiers that give birth to particles when asked to emit a
// number of them with given ages. The base holds the initial speed,
// direction cone, colour, radius and life span with their variations; the
// concrete emitter decides where a new particle starts.
#pragma once

#include "engine/main/ni_color.h"
#include "engine/particles/psys_data.h"
#include "engine/particles/psys_modifier.h"

#include <cstdint>

class NiPSysEmitter : public NiPSysModifier {
    NiDeclareRTTI;

public:
    float GetSpeed() const { return m_fSpeed; }
    void SetSpeed(float f) { m_fSpeed = f; }
    float GetSpeedVar() const { return m_fSpeedVar; }
    void SetSpeedVar(float f) { m_fSpeedVar = f; }
    float GetDeclination() const { return m_fDeclination; }
    void SetDeclination(float f) { m_fDeclination = f; }
    float GetDeclinationVar() const { return m_fDeclinationVar; }
    void SetDeclinationVar(float f) { m_fDeclinationVar = f; }
    float GetPlanarAngle() const { return m_fPlanarAngle; }
    void SetPlanarAngle(float f) { m_fPlanarAngle = f; }
    float GetPlanarAngleVar() const { return m_fPlanarAngleVar; }
    void SetPlanarAngleVar(float f) { m_fPlanarAngleVar = f; }
    const NiColorA& GetInitialColor() const { return m_kInitialColor; }
    void SetInitialColor(const NiColorA& k) { m_kInitialColor = k; }
    float GetInitialRadius() const { return m_fInitialRadius; }
    void SetInitialRadius(float f) { m_fInitialRadius = f; }
    float GetRadiusVar() const { return m_fRadiusVar; }
    void SetRadiusVar(float f) { m_fRadiusVar = f; }
    float GetLifeSpan() const { return m_fLifeSpan; }
    void SetLifeSpan(float f) { m_fLifeSpan = f; }
    float GetLifeSpanVar() const { return m_fLifeSpanVar; }
    void SetLifeSpanVar(float f) { m_fLifeSpanVar = f; }

    // Creates up to usCount particles in the system's data, particle i with
    // age pfAges[i] at fTime. A particle whose drawn life span is below its
    // age is skipped; a full data ends the batch. Draws per particle: life
    // span, speed, declination, planar angle, radius (with radii).
    virtual void EmitParticles(float fTime, std::uint16_t usCount, const float* pfAges);
    // Writes the new particle's position; may turn or rescale the velocity
    // already in its record.
    virtual void ComputeInitialPosition(NiPoint3& kPosition, NiParticleInfo& kInfo) = 0;

    void LoadBinary(NiStream& kStream) override;
    void SaveBinary(NiStream& kStream) override;
    bool IsEqual(NiObject* pkObject) override;
    void GetViewerStrings(NiViewerStringsArray* pkStrings) override;

protected:
    NiPSysEmitter() = default;
    void CopyMembers(NiPSysEmitter* pkDest, NiCloningProcess& kCloning);

    float m_fSpeed = 0.0f;
    float m_fSpeedVar = 0.0f;
    float m_fDeclination = 0.0f;
    float m_fDeclinationVar = 0.0f;
    float m_fPlanarAngle = 0.0f;
    float m_fPlanarAngleVar = 0.0f;
    NiColorA m_kInitialColor{1.0f, 1.0f, 1.0f, 1.0f};
    float m_fInitialRadius = 1.0f;
    float m_fRadiusVar = 0.0f;
    float m_fLifeSpan = 0.0f;
    float m_fLifeSpanVar = 0.0f;
};
