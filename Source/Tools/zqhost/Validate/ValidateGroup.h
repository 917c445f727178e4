#pragma once

#include "Tools/zqhost/Validate/ValidateReport.h"
#include "Tools/zqhost/Validate/ValidateSession.h"

namespace ZQHost {

/// One group of the checks of `zqhost validate`. Each check of a group ends
/// in one line of the report; a check that cannot even start (no instance)
/// fails with the reason.
/// Thread: the host's main thread (a group may start threads of its own and
/// joins them before it returns). Real-time safe: no.
class IValidateGroup
{
public:
    virtual ~IValidateGroup() = default;

    /// Runs the group's checks on instances of `session`'s module.
    virtual void Run(CValidateSession& session, CValidateReport& report) = 0;
};

/// Processing at 44.1, 48, 96 and 192 kHz in blocks of 1, 17, 64, 512, 4096
/// and 8192 frames, on silence, noise, full-scale square waves and impulses,
/// under random settings: every output sample finite and not subnormal; no
/// render call makes a heap call or waits on a lock.
class CValidateProcessing : public IValidateGroup
{
public:
    void Run(CValidateSession& session, CValidateReport& report) override;
};

/// Up to ten continuous controls automated every 32 frames during playback:
/// the output steps no further from one sample to the next than it does when
/// the same changes come at every frame.
class CValidateAutomation : public IValidateGroup
{
public:
    void Run(CValidateSession& session, CValidateReport& report) override;
};

/// The state chunks: a random state restored into a fresh instance saves back
/// byte-identical; every factory preset loads and saves back identical.
class CValidateState : public IValidateGroup
{
public:
    void Run(CValidateSession& session, CValidateReport& report) override;
};

/// Every control's value texts: value to text to value gives the value back
/// (within a position for a stepped control), and every text is printable.
class CValidateParameters : public IValidateGroup
{
public:
    void Run(CValidateSession& session, CValidateReport& report) override;
};

/// What hosts do that they should not: render before the sample rate is set,
/// blocks of 0 frames, missing input channels, a sample-rate change between
/// blocks, input samples that are not finite or far beyond full scale (NaN,
/// infinities, 1e30: the output is finite again from the next block on), an
/// instance destroyed while another renders on another thread, and 64
/// instances created and destroyed in a loop.
class CValidateHostOddities : public IValidateGroup
{
public:
    void Run(CValidateSession& session, CValidateReport& report) override;
};

/// The reported latency equals the delay of an impulse, with oversampling on
/// and off.
class CValidateLatency : public IValidateGroup
{
public:
    void Run(CValidateSession& session, CValidateReport& report) override;
};

/// The editor: opened and closed 20 times (3 at the lowest strictness) on an
/// instance while it renders on another thread (its output bit-identical to a
/// run without the editor, no heap call or lock wait in the render), open on
/// two instances at once, and a fresh instance's editor builds its skin from
/// the installed data folder with no error box (a damaged model file shows
/// one).
class CValidateEditor : public IValidateGroup
{
public:
    void Run(CValidateSession& session, CValidateReport& report) override;
};

} // namespace ZQHost
