// The code that the fixture guide points to.

class CSample
{
public:
    void Stop() {}
    void Run();
};

class COther
{
public:
    void Stop();
};

void CSample::Run()
{
    Stop();
}

void COther::Stop()
{
}
