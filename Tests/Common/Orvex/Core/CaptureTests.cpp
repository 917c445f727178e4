/*
 * Drives a capture through repeated and unmatched calls while two listeners write to one shared
 * log. Each listener adds its letter and the state it reads at that moment, so the log shows both
 * how often and when the events fire.
 */
#include "Orvex/Core/Capture.h"

#include <gtest/gtest.h>

#include <string>

using namespace Orvex::Core;

namespace {

class CStateLogger : public ICommand
{
public:
    CStateLogger(const ICapture& capture, std::string& log, char name) : m_Capture(capture), m_Log(log), m_Name(name)
    {
    }

    void Execute() override
    {
        m_Log += m_Name;
        m_Log += m_Capture.IsCaptured() ? '+' : '-';
    }

private:
    // Held by reference, so the state is read during the event and not when the logger is built.
    const ICapture& m_Capture;
    std::string& m_Log;
    char m_Name;
};

} // namespace

TEST(CaptureTests, CaptureAndReleaseBracketOneGestureWithoutNesting)
{
    CCapture capture;
    std::string log;
    CStateLogger onCapture(capture, log, 'C');
    CStateLogger onRelease(capture, log, 'R');
    capture.GetCaptureEventProvider().AddListener(onCapture);
    capture.GetReleaseEventProvider().AddListener(onRelease);
    EXPECT_FALSE(capture.IsCaptured());

    // Releasing without a capture must leave the log empty; the second Capture and the last
    // Release must add nothing either.
    capture.Release();
    capture.Capture();
    capture.Capture();
    EXPECT_TRUE(capture.IsCaptured());
    capture.Release();
    capture.Release();
    EXPECT_FALSE(capture.IsCaptured());

    // Each listener runs once and already sees the new state.
    EXPECT_EQ(log, "C+R-");
}
