<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en">
<context>
    <name>AssessmentText</name>
    <message numerus="yes">
        <source>%n value(s) in parentheses in the table are not reliable (too little decay above the noise, or a decay that is not straight): do not use them.</source>
        <translation>
            <numerusform>%n value in parentheses in the table is not reliable (too little decay above the noise, or a decay that is not straight): do not use it.</numerusform>
            <numerusform>%n values in parentheses in the table are not reliable (too little decay above the noise, or a decay that is not straight): do not use them.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>In %n low band(s), the reverberation is shorter than twice the band filter&apos;s own ringing: the true value is that short or shorter.</source>
        <translation>
            <numerusform>In %n low band, the reverberation is shorter than twice the band filter&apos;s own ringing: the true value is that short or shorter.</numerusform>
            <numerusform>In %n low bands, the reverberation is shorter than twice the band filter&apos;s own ringing: the true value is that short or shorter.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>zv::app::AutoTimer</name>
    <message numerus="yes">
        <source>Finished: %n capture(s).</source>
        <translation>
            <numerusform>Finished: %n capture.</numerusform>
            <numerusform>Finished: %n captures.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Finished: %n measurement(s).</source>
        <translation>
            <numerusform>Finished: %n measurement.</numerusform>
            <numerusform>Finished: %n measurements.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Stopped after %n time(s).</source>
        <translation>
            <numerusform>Stopped after %n time.</numerusform>
            <numerusform>Stopped after %n times.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>zv::app::DevicePicker</name>
    <message numerus="yes">
        <source>%1  (%n input(s))</source>
        <translation>
            <numerusform>%1  (%n input)</numerusform>
            <numerusform>%1  (%n inputs)</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%1  (%n output(s))</source>
        <translation>
            <numerusform>%1  (%n output)</numerusform>
            <numerusform>%1  (%n outputs)</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>zv::app::MainWindow</name>
    <message numerus="yes">
        <source>Response and SPL calibrated over %n month(s) ago: calibrate again.</source>
        <translation>
            <numerusform>Response and SPL calibrated over %n month ago: calibrate again.</numerusform>
            <numerusform>Response and SPL calibrated over %n months ago: calibrate again.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Response calibrated over %n month(s) ago: calibrate again.</source>
        <translation>
            <numerusform>Response calibrated over %n month ago: calibrate again.</numerusform>
            <numerusform>Response calibrated over %n months ago: calibrate again.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>SPL calibrated over %n month(s) ago: calibrate again.</source>
        <translation>
            <numerusform>SPL calibrated over %n month ago: calibrate again.</numerusform>
            <numerusform>SPL calibrated over %n months ago: calibrate again.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Web viewer: %n browser(s)</source>
        <translation>
            <numerusform>Web viewer: %n browser</numerusform>
            <numerusform>Web viewer: %n browsers</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n trace(s) captured, but not all: %1</source>
        <translation>
            <numerusform>%n trace captured, but not all: %1</numerusform>
            <numerusform>%n traces captured, but not all: %1</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n trace(s) captured.</source>
        <translation>
            <numerusform>%n trace captured.</numerusform>
            <numerusform>%n traces captured.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n trace(s) of the session could not be stored.</source>
        <translation>
            <numerusform>%n trace of the session could not be stored.</numerusform>
            <numerusform>%n traces of the session could not be stored.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>The impulse response will be measured %n time(s). Each time, the sweep (or noise) is played at the output level of the signal generator, on its outputs:

%1

Check the level and that nobody is near the loudspeakers with ear protection off. Start?</source>
        <translation>
            <numerusform>The impulse response will be measured %n time. Each time, the sweep (or noise) is played at the output level of the signal generator, on its outputs:

%1

Check the level and that nobody is near the loudspeakers with ear protection off. Start?</numerusform>
            <numerusform>The impulse response will be measured %n times. Each time, the sweep (or noise) is played at the output level of the signal generator, on its outputs:

%1

Check the level and that nobody is near the loudspeakers with ear protection off. Start?</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>zv::app::MicDialog</name>
    <message numerus="yes">
        <source>It is used on %n input(s). It is taken off those inputs, and their sound pressure calibration made with it is removed too.</source>
        <translation>
            <numerusform>It is used on %n input. It is taken off that input, and its sound pressure calibration made with it is removed too.</numerusform>
            <numerusform>It is used on %n inputs. It is taken off those inputs, and their sound pressure calibration made with it is removed too.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>zv::app::RemoteServer</name>
    <message numerus="yes">
        <source>Too many requests. Try again in %n second(s).</source>
        <translation>
            <numerusform>Too many requests. Try again in %n second.</numerusform>
            <numerusform>Too many requests. Try again in %n seconds.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>zv::app::RtaPanel</name>
    <message numerus="yes">
        <source>Last %n frame(s)</source>
        <translation>
            <numerusform>Last %n frame</numerusform>
            <numerusform>Last %n frames</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>zv::app::SnapshotBar</name>
    <message numerus="yes">
        <source>Sound level (%n meter(s))</source>
        <translation>
            <numerusform>Sound level (%n meter)</numerusform>
            <numerusform>Sound level (%n meters)</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>zv::app::SplLogDialog</name>
    <message numerus="yes">
        <source>%n hour(s)</source>
        <translation>
            <numerusform>%n hour</numerusform>
            <numerusform>%n hours</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n s</source>
        <translation>
            <numerusform>%n s</numerusform>
            <numerusform>%n s</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n min</source>
        <translation>
            <numerusform>%n min</numerusform>
            <numerusform>%n min</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>zv::app::TimerDialog</name>
    <message numerus="yes">
        <source>Every %n second(s)</source>
        <translation>
            <numerusform>Every %n second</numerusform>
            <numerusform>Every %n seconds</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Every %n minute(s)</source>
        <translation>
            <numerusform>Every %n minute</numerusform>
            <numerusform>Every %n minutes</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Every %n hour(s)</source>
        <translation>
            <numerusform>Every %n hour</numerusform>
            <numerusform>Every %n hours</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source> time(s)</source>
        <translation>
            <numerusform> time</numerusform>
            <numerusform> times</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>zv::app::TransferPanel</name>
    <message numerus="yes">
        <source>Last %n frame(s)</source>
        <translation>
            <numerusform>Last %n frame</numerusform>
            <numerusform>Last %n frames</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>zv::app::WebViewerDialog</name>
    <message numerus="yes">
        <source>%n browser(s)</source>
        <translation>
            <numerusform>%n browser</numerusform>
            <numerusform>%n browsers</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>zv::app::tracetools</name>
    <message numerus="yes">
        <source>Average of %n trace(s)</source>
        <translation>
            <numerusform>Average of %n trace</numerusform>
            <numerusform>Average of %n traces</numerusform>
        </translation>
    </message>
</context>
</TS>
