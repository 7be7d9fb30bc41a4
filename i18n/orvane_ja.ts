<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ja_JP" sourcelanguage="en">
<context>
    <name>AssessmentText</name>
    <message>
        <source>Good</source>
        <translation>良好</translation>
    </message>
    <message>
        <source>Check</source>
        <translation>確認</translation>
    </message>
    <message>
        <source>Problem</source>
        <translation>問題</translation>
    </message>
    <message>
        <source>Info</source>
        <translation>情報</translation>
    </message>
    <message>
        <source>[Good] %1</source>
        <translation>[良好] %1</translation>
    </message>
    <message>
        <source>[Check] %1</source>
        <translation>[確認] %1</translation>
    </message>
    <message>
        <source>[Problem] %1</source>
        <translation>[問題] %1</translation>
    </message>
    <message>
        <source>[Info] %1</source>
        <translation>[情報] %1</translation>
    </message>
    <message>
        <source>Assessment from the measured values</source>
        <translation>測定値からの評価</translation>
    </message>
    <message>
        <source>Judged by fixed rules from the numbers: a guide, not a verdict. The values hold for this mic position; confirm with the graphs, your ears and measurements at other positions.</source>
        <translation>数値から決まったルールで判断したもので、目安であり判定ではありません。値はこのマイク位置のものです。グラフ、自分の耳、ほかの位置での測定でも確かめてください。</translation>
    </message>
    <message>
        <source>%1 s</source>
        <translation>%1 秒</translation>
    </message>
    <message>
        <source>%1 min</source>
        <translation>%1 分</translation>
    </message>
    <message>
        <source>%1 h %2 min</source>
        <translation>%1 時間 %2 分</translation>
    </message>
    <message>
        <source>Time of the values: the last single frame (%1) at the moment of the report (no averaging).</source>
        <translation>値の時間：レポート作成時点の最後の 1 フレーム（%1）です（平均なし）。</translation>
    </message>
    <message>
        <source>Time of the values: the moment of the report, averaged over the time just before it (exponential averaging with a time constant of %1: mostly the last %2; older sound has almost no weight).</source>
        <translation>値の時間：レポート作成時点で、その直前の時間の平均です（時定数 %1 の指数平均：主に直前の %2。それより古い音はほとんど効きません）。</translation>
    </message>
    <message>
        <source>Time of the values: the mean of the last %1 frames before the report (about %2).</source>
        <translation>値の時間：レポート作成前の最後の %1 フレームの平均です（約 %2）。</translation>
    </message>
    <message>
        <source>Time of the values: the mean of everything since the measurement started, the average was reset or a setting changed: %1 frames (about %2).</source>
        <translation>値の時間：測定開始、平均のリセット、または設定の変更以降すべての平均です：%1 フレーム（約 %2）。</translation>
    </message>
    <message>
        <source>Time of the values: the last impulse response measurement (one sweep or noise recording), or the WAV file opened.</source>
        <translation>値の時間：最後のインパルス応答測定（1 回のスイープまたはノイズの録音）、または開いた WAV ファイルです。</translation>
    </message>
    <message>
        <source>Time of the values: Leq, maximum, minimum and peak cover the whole time since ▶ Measure or Reset (%1). Fast, Slow and the band levels are the values at the moment of the report.</source>
        <translation>値の時間：Leq、最大値、最小値、ピークは ▶ 測定 またはリセット以降の全時間（%1）の値です。Fast、Slow とバンドレベルはレポート作成時点の値です。</translation>
    </message>
    <message>
        <source>The signal generator plays pink noise: the spectrum shows the response of the loudspeaker and the space (pink noise is flat in 1/3 octave bands).</source>
        <translation>シグナルジェネレーターはピンクノイズを出しています。スペクトルはスピーカーと空間の特性を示します（ピンクノイズは 1/3 オクターブバンドで平坦です）。</translation>
    </message>
    <message>
        <source>The signal generator plays white noise: it rises 3 dB per octave by itself; this is taken off before judging the response.</source>
        <translation>シグナルジェネレーターはホワイトノイズを出しています。ホワイトノイズはそれ自体が 1 オクターブにつき 3 dB 上がるため、特性を判断する前にその分を差し引きます。</translation>
    </message>
    <message>
        <source>The signal generator plays a sine wave: the response is not judged (use pink noise, or the transfer function).</source>
        <translation>シグナルジェネレーターはサイン波を出しています。特性は判断しません（ピンクノイズか伝達関数を使ってください）。</translation>
    </message>
    <message>
        <source>The signal generator is stopped: the spectrum shows what sounds in the space now (the background noise, or music and voices). The judgement below is for background noise; for music or voices it only describes that sound.</source>
        <translation>シグナルジェネレーターは停止しています。スペクトルはいま空間で鳴っている音（暗騒音、または音楽や声）を示します。以下の判断は暗騒音についてのもので、音楽や声の場合はその音を説明するだけです。</translation>
    </message>
    <message>
        <source>%1: the input level is fine (no clipping, well above the background noise as far as known).</source>
        <translation>%1：入力レベルは適切です（クリップなし、わかる範囲で暗騒音より十分に上）。</translation>
    </message>
    <message>
        <source>%1: the input is close to clipping (peaks above −3 dBFS). Lower the gain of the mic preamp, and calibrate again if it was calibrated.</source>
        <translation>%1：入力がクリップ寸前です（ピークが −3 dBFS 超）。マイクプリアンプのゲインを下げ、校正していた場合はもう一度校正してください。</translation>
    </message>
    <message>
        <source>%1: the input is low while the generator plays (%2 dBFS). Raise the gain of the mic preamp or the output level.</source>
        <translation>%1：ジェネレーターが鳴っているのに入力が小さすぎます（%2 dBFS）。マイクプリアンプのゲインか出力レベルを上げてください。</translation>
    </message>
    <message>
        <source>%1: the test signal is only %2 dB above the background noise (20 dB or more is needed). Raise the output level.</source>
        <translation>%1：テスト信号が暗騒音より %2 dB しか大きくありません（20 dB 以上必要です）。出力レベルを上げてください。</translation>
    </message>
    <message>
        <source>%1: the background noise level moved as if the gain had been turned: the SPL calibration may no longer hold. Calibrate again.</source>
        <translation>%1：ゲインを回したかのように暗騒音のレベルが変わりました。SPL 校正がもう正しくない可能性があります。もう一度校正してください。</translation>
    </message>
    <message>
        <source>The input overloaded during the measurement: the readings are not correct. Lower the input gain, calibrate again and measure again.</source>
        <translation>測定中に入力が過大になりました。値は正しくありません。入力ゲインを下げ、もう一度校正してから測り直してください。</translation>
    </message>
    <message>
        <source>Not calibrated: the values are dBFS (level in the computer), not sound pressure. Calibrate with SPL calibration to read dB SPL.</source>
        <translation>未校正：値は dBFS（コンピューター内のレベル）で、音圧ではありません。dB SPL で読むには SPL 校正で校正してください。</translation>
    </message>
    <message>
        <source>LCeq − LAeq = %1 dB: much low-frequency sound (over 10 dB, the low frequencies dominate). Look at the band levels; the A-weighted value understates how loud the bass is.</source>
        <translation>LCeq − LAeq = %1 dB：低音が多く含まれています（10 dB を超え、低域が支配的です）。バンドレベルを見てください。A 特性の値は低音の大きさを過小に示します。</translation>
    </message>
    <message>
        <source>LCeq − LAeq = %1 dB: the low frequencies do not dominate.</source>
        <translation>LCeq − LAeq = %1 dB：低域は支配的ではありません。</translation>
    </message>
    <message>
        <source>LAeq %1 dB: louder than the international guide for safe listening at venues (100 dB LAeq over 15 minutes). Offer hearing protection, or lower the level.</source>
        <translation>LAeq %1 dB：会場での安全なリスニングの国際的な目安（15 分間で 100 dB LAeq）より大きな音です。耳栓などを用意するか、レベルを下げてください。</translation>
    </message>
    <message>
        <source>LCpeak %1 dB: at or over 135 dB(C), where common workplace noise rules require hearing protection for staff (upper value 137 dB, limit 140 dB).</source>
        <translation>LCpeak %1 dB：135 dB(C) 以上で、一般的な職場の騒音規則ではスタッフに聴覚保護具が必要となる値です（上限値 137 dB、限界値 140 dB）。</translation>
    </message>
    <message>
        <source>Not calibrated: the levels are dBFS, so the background noise cannot be rated. Calibrate with SPL calibration to get the noise rating.</source>
        <translation>未校正：レベルが dBFS のため、暗騒音を評価できません。騒音評価を得るには SPL 校正で校正してください。</translation>
    </message>
    <message>
        <source>Quiet enough even for a concert hall or a recording studio (about NR 15–20).</source>
        <translation>コンサートホールや録音スタジオにも十分な静けさです（おおよそ NR 15–20）。</translation>
    </message>
    <message>
        <source>Quiet enough for a theatre (about NR 20–25); a little noisy for a concert hall or a studio.</source>
        <translation>劇場には十分な静けさです（おおよそ NR 20–25）。コンサートホールやスタジオには少しうるさめです。</translation>
    </message>
    <message>
        <source>Quiet enough for a lecture hall or a classroom (about NR 25–30); too noisy for a theatre or a concert hall.</source>
        <translation>講堂や教室には十分な静けさです（おおよそ NR 25–30）。劇場やコンサートホールにはうるさすぎます。</translation>
    </message>
    <message>
        <source>About right for a meeting room or an office (about NR 30–35); too noisy for a hall.</source>
        <translation>会議室やオフィスにはほぼ適切です（おおよそ NR 30–35）。ホールにはうるさすぎます。</translation>
    </message>
    <message>
        <source>Noisy for any room for listening or speech. Look for the source (air conditioning, machines, traffic) and quiet it, or plan a higher sound level.</source>
        <translation>聴くための部屋や話すための部屋としてはどれもうるさすぎます。発生源（空調、機械、交通）を探して静かにするか、より高い音量を見込んでください。</translation>
    </message>
    <message>
        <source>Noise rating NR %1 (if this was the background noise, from the unweighted octave bands 63 Hz–8 kHz). %2</source>
        <translation>騒音評価 NR %1（これが暗騒音の場合。重み付けなしの 63 Hz–8 kHz のオクターブバンドから）。%2</translation>
    </message>
    <message>
        <source>C-weighted minus A-weighted level: %1 dB. Much low-frequency sound (air conditioning, machines, traffic, or bass in music); the A-weighted value understates it.</source>
        <translation>C 特性レベルと A 特性レベルの差：%1 dB。低音が多く含まれています（空調、機械、交通、または音楽の低音）。A 特性の値はそれを過小に示します。</translation>
    </message>
    <message>
        <source>C-weighted minus A-weighted level: %1 dB: the low frequencies do not dominate.</source>
        <translation>C 特性レベルと A 特性レベルの差：%1 dB。低域は支配的ではありません。</translation>
    </message>
    <message>
        <source>No tonal components stand out (no 1/3 octave band is clearly above both neighbours).</source>
        <translation>目立つ純音成分はありません（両隣よりはっきり大きい 1/3 オクターブバンドはありません）。</translation>
    </message>
    <message>
        <source>Tone at %1 (%2 dB above the neighbouring bands): a multiple of the mains frequency, most likely hum. Check the grounding and the cables (balanced connections, a ground loop), dimmers and power supplies.</source>
        <translation>%1 に純音（隣のバンドより %2 dB 大きい）：電源周波数の倍数で、おそらくハムです。接地とケーブル（バランス接続、グラウンドループ）、調光器、電源を確認してください。</translation>
    </message>
    <message>
        <source>Tone at %1 (%2 dB above the neighbouring bands). If nothing is playing: a machine, fan or air conditioning. With a microphone open on the system: it may be the start of feedback; lower that frequency or the gain. In music: a held note.</source>
        <translation>%1 に純音（隣のバンドより %2 dB 大きい）。何も鳴らしていなければ、機械、ファン、空調です。システムでマイクが開いているなら、ハウリングの始まりかもしれません。その周波数かゲインを下げてください。音楽なら、伸ばしている音です。</translation>
    </message>
    <message>
        <source>%1 mics (seats): their overall levels differ by %2 dB.</source>
        <translation>%1 本のマイク（席）：全体のレベルは %2 dB 異なります。</translation>
    </message>
    <message>
        <source>With the overall level taken off, the 1/3 octave bands of 125 Hz–8 kHz differ by %1 dB (median); the most at %2 (%3 dB). The tonal balance is much the same at these seats.</source>
        <translation>全体のレベルを差し引くと、125 Hz–8 kHz の 1/3 オクターブバンドの差は %1 dB（中央値）、最大は %2（%3 dB）です。これらの席の音のバランスはほぼ同じです。</translation>
    </message>
    <message>
        <source>With the overall level taken off, the 1/3 octave bands of 125 Hz–8 kHz differ by %1 dB (median); the most at %2 (%3 dB). The sound differs between these seats: an equalizer cannot fix it for all of them. Check the aim and coverage of the loudspeakers (or add fill loudspeakers).</source>
        <translation>全体のレベルを差し引くと、125 Hz–8 kHz の 1/3 オクターブバンドの差は %1 dB（中央値）、最大は %2（%3 dB）です。これらの席で音が異なり、イコライザーではすべての席を同時に直せません。スピーカーの向きとカバーエリアを確認してください（または補助スピーカーを加えてください）。</translation>
    </message>
    <message>
        <source>Not enough bands to judge the response.</source>
        <translation>特性を判断するにはバンドが足りません。</translation>
    </message>
    <message>
        <source>Within %1 – %2 the 1/3 octave bands stay within %3 / %4 dB of the middle (median of 500 Hz–4 kHz)%5.</source>
        <translation>%1 – %2 の範囲で、1/3 オクターブバンドは中域（500 Hz–4 kHz の中央値）に対して %3 / %4 dB に収まっています%5。</translation>
    </message>
    <message>
        <source>, after taking off the white noise&apos;s own slope</source>
        <translation>（ホワイトノイズ自体の傾きを差し引いた後）</translation>
    </message>
    <message>
        <source>Response: very even. %1</source>
        <translation>特性：とても平坦です。%1</translation>
    </message>
    <message>
        <source>Response: fairly even. %1</source>
        <translation>特性：ほぼ平坦です。%1</translation>
    </message>
    <message>
        <source>Response: uneven. %1</source>
        <translation>特性：凹凸があります。%1</translation>
    </message>
    <message>
        <source>Range within 6 dB of the middle: the whole range assessed (%1 – %2).</source>
        <translation>中域から 6 dB 以内の範囲：評価した全範囲（%1 – %2）。</translation>
    </message>
    <message>
        <source>down to %1 (the lowest band assessed)</source>
        <translation>下は %1 まで（評価した最低のバンド）</translation>
    </message>
    <message>
        <source>down to %1</source>
        <translation>下は %1 まで</translation>
    </message>
    <message>
        <source>up to %1 (the highest band assessed)</source>
        <translation>上は %1 まで（評価した最高のバンド）</translation>
    </message>
    <message>
        <source>up to %1</source>
        <translation>上は %1 まで</translation>
    </message>
    <message>
        <source>Range within 6 dB of the middle: %1 and %2. Below and above, the loudspeaker (or the subwoofer) no longer reaches the level of the middle.</source>
        <translation>中域から 6 dB 以内の範囲：%1、%2。それより下と上では、スピーカー（またはサブウーファー）は中域のレベルに届いていません。</translation>
    </message>
    <message>
        <source>Peak at %1: %2 dB. Without a reference, the spectrum cannot tell whether it comes from the loudspeaker or from the space: check it with the transfer function (and its coherence) before cutting it with an equalizer.</source>
        <translation>%1 にピーク：%2 dB。リファレンスがないため、スペクトルからはスピーカーによるものか空間によるものか区別できません。イコライザーで下げる前に、伝達関数（とそのコヒーレンス）で確かめてください。</translation>
    </message>
    <message>
        <source>Dip at %1: %2 dB. Often a cancellation by a reflection or by another loudspeaker, which an equalizer cannot fill. Move the mic by 0.5–1 m, and check it with the transfer function (a dip where the coherence falls is a cancellation).</source>
        <translation>%1 にディップ：%2 dB。多くは反射や別のスピーカーによる打ち消しで、イコライザーでは埋められません。マイクを 0.5–1 m 動かし、伝達関数で確かめてください（コヒーレンスが下がるディップは打ち消しです）。</translation>
    </message>
    <message>
        <source>Not enough measured data to assess.</source>
        <translation>評価するには測定データが足りません。</translation>
    </message>
    <message>
        <source>To raise it: make the test signal louder (at least 20 dB above the background noise), choose a longer averaging, or move the mic closer to the loudspeaker.</source>
        <translation>上げるには：テスト信号を大きくする（暗騒音より 20 dB 以上）、平均を長くする、またはマイクをスピーカーに近づけてください。</translation>
    </message>
    <message>
        <source>Coherence (how much of the measured sound the reference explains): %1 % (median, 100 Hz–10 kHz). Enough: little background noise and few reflections at this position. The result can be trusted.</source>
        <translation>コヒーレンス（測った音のうちリファレンスで説明できる割合）：%1 %（中央値、100 Hz–10 kHz）。十分です：この位置では暗騒音も反射も少なく、結果は信頼できます。</translation>
    </message>
    <message>
        <source>Coherence (how much of the measured sound the reference explains): %1 % (median, 100 Hz–10 kHz). Good: the result can be read.</source>
        <translation>コヒーレンス（測った音のうちリファレンスで説明できる割合）：%1 %（中央値、100 Hz–10 kHz）。良好：結果を読み取れます。</translation>
    </message>
    <message>
        <source>Coherence (how much of the measured sound the reference explains): %1 % (median, 100 Hz–10 kHz). A little low: background noise or reflections reach the mic. The shape of the lines can be read, but do not trust small details. %2</source>
        <translation>コヒーレンス（測った音のうちリファレンスで説明できる割合）：%1 %（中央値、100 Hz–10 kHz）。やや低め：暗騒音か反射がマイクに届いています。線の形は読み取れますが、細かい部分は信用しないでください。%2</translation>
    </message>
    <message>
        <source>Coherence (how much of the measured sound the reference explains): %1 % (median, 100 Hz–10 kHz). Low: background noise or reflections are strong compared with the test signal. Measure again before reading the result. %2</source>
        <translation>コヒーレンス（測った音のうちリファレンスで説明できる割合）：%1 %（中央値、100 Hz–10 kHz）。低い：テスト信号に比べて暗騒音か反射が強すぎます。結果を読む前に測り直してください。%2</translation>
    </message>
    <message>
        <source>The coherence falls at high frequencies (100 Hz–1 kHz: %1 %, 2–10 kHz: %2 %). The test signal is weak there compared with the noise, or the mic is far from the loudspeaker (more reflections, and the air absorbs high frequencies over a distance). Raise the signal level, or move the mic closer.</source>
        <translation>高域でコヒーレンスが下がっています（100 Hz–1 kHz：%1 %、2–10 kHz：%2 %）。そこではテスト信号がノイズに比べて弱いか、マイクがスピーカーから遠すぎます（反射が増え、距離とともに空気が高域を吸収します）。信号レベルを上げるか、マイクを近づけてください。</translation>
    </message>
    <message>
        <source>The coherence falls at low frequencies (100 Hz–1 kHz: %1 %, 2–10 kHz: %2 %). Background noise (air conditioning, traffic) is mostly low, and the space&apos;s resonances are strongest there. A larger FFT size and a longer averaging help.</source>
        <translation>低域でコヒーレンスが下がっています（100 Hz–1 kHz：%1 %、2–10 kHz：%2 %）。暗騒音（空調、交通）は主に低域にあり、空間の共鳴も低域で最も強くなります。FFT サイズを大きくし、平均を長くすると改善します。</translation>
    </message>
    <message>
        <source>Reliable range (coherence 50 % or more): %1 – %2. The values outside it are drawn faint: do not read them.</source>
        <translation>信頼できる範囲（コヒーレンス 50 % 以上）：%1 – %2。範囲外の値は薄く描かれています。読み取らないでください。</translation>
    </message>
    <message>
        <source>Delay: cannot be judged. It is read from the phase at high frequencies (from 4 kHz), and those are not reliable here. Raise the coherence there first (louder signal, mic closer), then press Find delay again.</source>
        <translation>遅延：判断できません。遅延は高域（4 kHz 以上）の位相から読み取りますが、ここではその値が信頼できません。まずそこのコヒーレンスを上げ（信号を大きく、マイクを近く）、もう一度「遅延を検出」を押してください。</translation>
    </message>
    <message>
        <source>Delay: cannot be judged. The phase at high frequencies is irregular (reflections or noise). Move the mic closer to the loudspeaker.</source>
        <translation>遅延：判断できません。高域の位相が不規則です（反射またはノイズ）。マイクをスピーカーに近づけてください。</translation>
    </message>
    <message>
        <source>Delay: matched. The phase at %1 – %2 is nearly flat (it changes %3° over that range).</source>
        <translation>遅延：合っています。%1 – %2 の位相はほぼ平坦です（その範囲での変化は %3°）。</translation>
    </message>
    <message>
        <source>If a crossover of the loudspeaker lies in this range, the phase slopes even with a matched delay.</source>
        <translation>スピーカーのクロスオーバーがこの範囲にある場合は、遅延が合っていても位相は傾きます。</translation>
    </message>
    <message>
        <source>Delay: the measured sound arrives about %1 ms later than the delay set (the phase falls to the right: %2° over %3 – %4). The delay is set too short. Turn on Auto, or press Find delay. %5</source>
        <translation>遅延：測った音は設定した遅延より約 %1 ms 遅れて届いています（位相が右下がり：%3 – %4 で %2°）。遅延の設定が短すぎます。「自動」をオンにするか、「遅延を検出」を押してください。%5</translation>
    </message>
    <message>
        <source>Delay: the measured sound arrives about %1 ms earlier than the delay set (the phase rises to the right: +%2° over %3 – %4). The delay is set too long. Turn on Auto, or press Find delay. %5</source>
        <translation>遅延：測った音は設定した遅延より約 %1 ms 早く届いています（位相が右上がり：%3 – %4 で +%2°）。遅延の設定が長すぎます。「自動」をオンにするか、「遅延を検出」を押してください。%5</translation>
    </message>
    <message>
        <source>Polarity: the phase at high frequencies is near ±180° (mean %1°). The polarity may be inverted somewhere in the chain (a cable, a processor setting). Some loudspeakers invert a unit by design: check its data.</source>
        <translation>極性：高域の位相が ±180° 付近です（平均 %1°）。経路のどこか（ケーブル、プロセッサーの設定）で極性が反転している可能性があります。設計上ユニットを反転させているスピーカーもあるので、資料を確認してください。</translation>
    </message>
    <message>
        <source>Within %1 – %2 it stays within %3 / %4 dB of the middle (median of 500 Hz–4 kHz, 1/3 octave bands).</source>
        <translation>%1 – %2 の範囲で、中域（500 Hz–4 kHz の中央値、1/3 オクターブバンド）に対して %3 / %4 dB に収まっています。</translation>
    </message>
    <message>
        <source>Magnitude: very even. %1</source>
        <translation>振幅：とても平坦です。%1</translation>
    </message>
    <message>
        <source>Magnitude: fairly even. %1</source>
        <translation>振幅：ほぼ平坦です。%1</translation>
    </message>
    <message>
        <source>Magnitude: uneven. %1 See the peaks and dips below.</source>
        <translation>振幅：凹凸があります。%1 下のピークとディップを見てください。</translation>
    </message>
    <message>
        <source>Peak at %1: %2 dB (coherence %3 %). The value is reliable, but below 300 Hz peaks often come from the space (its resonances, a near wall or floor): check at other positions before cutting it with an equalizer.</source>
        <translation>%1 にピーク：%2 dB（コヒーレンス %3 %）。値は信頼できますが、300 Hz 未満のピークは空間（共鳴、近くの壁や床）によることが多いので、イコライザーで下げる前にほかの位置でも確かめてください。</translation>
    </message>
    <message>
        <source>Peak at %1: %2 dB (coherence %3 %). The value is reliable: a candidate for cutting with an equalizer.</source>
        <translation>%1 にピーク：%2 dB（コヒーレンス %3 %）。値は信頼できます。イコライザーで下げる候補です。</translation>
    </message>
    <message>
        <source>Dip at %1: %2 dB, and the coherence falls there too (%3 %). Most likely sound cancelled by a reflection (floor, wall) or by another loudspeaker. Boosting it with an equalizer does not fill it and only uses up headroom. Move the mic by 0.5–1 m: if the dip moves or changes, it comes from the position; change the loudspeaker&apos;s aim or position instead.</source>
        <translation>%1 にディップ：%2 dB で、そこではコヒーレンスも下がっています（%3 %）。反射（床、壁）や別のスピーカーによる打ち消しの可能性が高いです。イコライザーで持ち上げても埋まらず、ヘッドルームを使うだけです。マイクを 0.5–1 m 動かし、ディップが動いたり変わったりすれば位置によるものです。代わりにスピーカーの向きや位置を変えてください。</translation>
    </message>
    <message>
        <source>Dip at %1: %2 dB (coherence %3 %). It may be the loudspeaker itself or a wide cancellation. Measure at another position before boosting it; boost gently if it stays.</source>
        <translation>%1 にディップ：%2 dB（コヒーレンス %3 %）。スピーカー自体か、広い範囲の打ち消しかもしれません。持ち上げる前にほかの位置で測り、それでも残るなら控えめに持ち上げてください。</translation>
    </message>
    <message>
        <source>Measurement: the decay is %1 dB above the background noise: enough for T30 (45 dB needed).</source>
        <translation>測定：減衰は暗騒音より %1 dB 上まであります。T30 に十分です（45 dB 必要）。</translation>
    </message>
    <message>
        <source>Measurement: the decay is %1 dB above the background noise: enough for T20, not for T30 (45 dB needed). For T30, measure with a louder signal or a longer sweep, or when the space is quieter.</source>
        <translation>測定：減衰は暗騒音より %1 dB 上まであります。T20 には十分ですが、T30 には足りません（45 dB 必要）。T30 には、より大きな信号か長いスイープで、または空間がより静かなときに測ってください。</translation>
    </message>
    <message>
        <source>Measurement: the decay is only %1 dB above the background noise: only EDT can be trusted (T20 needs 35 dB). Measure again with a louder signal, a longer sweep, or when the space is quieter.</source>
        <translation>測定：減衰は暗騒音より %1 dB 上までしかありません。信頼できるのは EDT だけです（T20 には 35 dB 必要）。より大きな信号か長いスイープで、または空間がより静かなときに測り直してください。</translation>
    </message>
    <message>
        <source>Measurement: the decay is only %1 dB above the background noise: too little for any reverberation time. Measure again with a louder signal, a longer sweep, or when the space is quieter.</source>
        <translation>測定：減衰は暗騒音より %1 dB 上までしかありません。どの残響時間にも足りません。より大きな信号か長いスイープで、または空間がより静かなときに測り直してください。</translation>
    </message>
    <message numerus="yes">
        <source>%n value(s) in parentheses in the table are not reliable (too little decay above the noise, or a decay that is not straight): do not use them.</source>
        <translation>
            <numerusform>表のかっこ付きの %n 個の値は信頼できません（ノイズより上の減衰が足りないか、減衰がまっすぐではありません）。使わないでください。</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>In %n low band(s), the reverberation is shorter than twice the band filter&apos;s own ringing: the true value is that short or shorter.</source>
        <translation>
            <numerusform>%n 個の低域バンドでは、残響がバンドフィルター自体の響きの 2 倍より短くなっています。本当の値はそれと同じか、さらに短いです。</numerusform>
        </translation>
    </message>
    <message>
        <source>mean of T30 at 500 Hz and 1 kHz</source>
        <translation>500 Hz と 1 kHz の T30 の平均</translation>
    </message>
    <message>
        <source>mean of T20 at 500 Hz and 1 kHz</source>
        <translation>500 Hz と 1 kHz の T20 の平均</translation>
    </message>
    <message>
        <source>T30, all frequencies</source>
        <translation>T30、全周波数</translation>
    </message>
    <message>
        <source>T20, all frequencies</source>
        <translation>T20、全周波数</translation>
    </message>
    <message>
        <source>A dry space with little reverberation (like a meeting room, a studio or a room with much absorption). Speech is very clear; music sounds dry. Sound reinforcement is easy: the reverberation hardly blurs the sound.</source>
        <translation>残響の少ないデッドな空間です（会議室、スタジオ、吸音の多い部屋など）。話し声はとても明瞭で、音楽は乾いて聞こえます。残響で音がほとんどぼやけないので、拡声は容易です。</translation>
    </message>
    <message>
        <source>Somewhat short reverberation (like a classroom, a lecture hall or a small theatre). Good for speech; music sounds rather dry.</source>
        <translation>やや短い残響です（教室、講堂、小劇場など）。話し声には良く、音楽はやや乾いて聞こえます。</translation>
    </message>
    <message>
        <source>Medium reverberation (like a multi-purpose hall or a theatre): a balance between speech and music. For speech, aim the loudspeakers at the audience and keep sound off the walls and the ceiling.</source>
        <translation>中くらいの残響です（多目的ホール、劇場など）：話し声と音楽のバランスがとれています。話し声のためには、スピーカーを聴衆に向け、壁や天井に音を当てないようにしてください。</translation>
    </message>
    <message>
        <source>Long reverberation (like a concert hall). Rich for music; speech becomes less clear. Aim the loudspeakers at the audience, and keep the level no higher than needed.</source>
        <translation>長い残響です（コンサートホールなど）。音楽は豊かに響き、話し声は明瞭さが下がります。スピーカーを聴衆に向け、レベルは必要以上に上げないでください。</translation>
    </message>
    <message>
        <source>Very long reverberation (like a large church or a sports hall). Speech is hard to understand: use directional loudspeakers close to the listeners, aimed away from walls and ceiling. Absorption added to the space helps most.</source>
        <translation>とても長い残響です（大きな教会、体育館など）。話し声が聞き取りにくくなります。指向性のあるスピーカーを聴き手の近くに置き、壁や天井から外して向けてください。空間に吸音を加えるのが最も効果的です。</translation>
    </message>
    <message>
        <source>Reverberation time: %1 s (%2). %3 These values are for the space as measured; an audience absorbs sound and shortens it.</source>
        <translation>残響時間：%1 秒（%2）。%3 これらの値は測定したときの状態の空間のものです。聴衆がいると音が吸収され、残響は短くなります。</translation>
    </message>
    <message>
        <source>Bass ratio %1: the low frequencies ring much longer than the middle (longest: %2 s at %3). Low sound builds up and can sound boomy: keep the low frequencies of the loudspeakers (and the subwoofer level) modest, and do not boost them with an equalizer. Absorbers for low frequencies help.</source>
        <translation>バスレシオ %1：低域が中域よりずっと長く響いています（最長：%3 で %2 秒）。低音がたまってこもって聞こえることがあります。スピーカーの低域（とサブウーファーのレベル）は控えめにし、イコライザーで持ち上げないでください。低域用の吸音材が効果的です。</translation>
    </message>
    <message>
        <source>Bass ratio %1: low and middle frequencies ring about equally (a normal balance).</source>
        <translation>バスレシオ %1：低域と中域はほぼ同じように響いています（通常のバランス）。</translation>
    </message>
    <message>
        <source>Bass ratio %1: the low frequencies ring shorter than the middle. Music may sound thin (little warmth); speech is not affected.</source>
        <translation>バスレシオ %1：低域の響きが中域より短くなっています。音楽は薄く（温かみが少なく）聞こえることがあります。話し声には影響しません。</translation>
    </message>
    <message>
        <source>The decay curve for all frequencies bends (T30 is %1 % longer than T20) because the low frequencies ring longer (%2 s at %3), not because of the shape of the space. Look at the bands one by one.</source>
        <translation>全周波数の減衰曲線が曲がっています（T30 が T20 より %1 % 長い）が、これは空間の形のためではなく、低域が長く響いているためです（%3 で %2 秒）。バンドを 1 つずつ見てください。</translation>
    </message>
    <message>
        <source>The decay at %1 is not straight (T30 is %2 % longer than T20). Parts of the space may ring differently (a stage house, a coupled room), or the mic gets strong direct sound. The reverberation time is less certain.</source>
        <translation>%1 の減衰がまっすぐではありません（T30 が T20 より %2 % 長い）。空間の一部が異なる響き方をしている（舞台裏、つながった部屋）か、マイクに強い直接音が入っています。残響時間は確かさが下がります。</translation>
    </message>
    <message>
        <source>EDT is clearly shorter than T30 (ratio %1): strong direct and early sound at this position, the mic is close to the loudspeaker. Listeners farther away hear more reverberation: measure at audience positions too.</source>
        <translation>EDT が T30 よりはっきり短くなっています（比 %1）：この位置では直接音と初期音が強く、マイクがスピーカーに近いです。もっと離れた聴き手にはより多くの残響が聞こえるので、客席の位置でも測ってください。</translation>
    </message>
    <message>
        <source>Direct-to-reverberant ratio %1 dB: the direct sound is louder than the reverberation here (inside the critical distance).</source>
        <translation>直接音と残響音の比 %1 dB：ここでは直接音が残響音より大きくなっています（臨界距離の内側）。</translation>
    </message>
    <message>
        <source>Direct-to-reverberant ratio %1 dB: the reverberation is louder than the direct sound here (outside the critical distance). How clear speech stays depends on how fast the reverberation decays (see STI and D50). If it is not clear enough, bring a loudspeaker closer to this area (for example a delay loudspeaker) or aim one here.</source>
        <translation>直接音と残響音の比 %1 dB：ここでは残響音が直接音より大きくなっています（臨界距離の外側）。話し声がどれだけ明瞭かは、残響がどれだけ速く減衰するかによります（STI と D50 を参照）。明瞭さが足りなければ、スピーカーをこの場所に近づける（例えばディレイスピーカー）か、ここに向けてください。</translation>
    </message>
    <message>
        <source>bad</source>
        <translation>悪い</translation>
    </message>
    <message>
        <source>poor</source>
        <translation>やや悪い</translation>
    </message>
    <message>
        <source>fair</source>
        <translation>普通の</translation>
    </message>
    <message>
        <source>good</source>
        <translation>良い</translation>
    </message>
    <message>
        <source>excellent</source>
        <translation>非常に良い</translation>
    </message>
    <message>
        <source>STI %1: %2 speech intelligibility, from the reverberation alone. Background noise is not included: with noise, the real value is lower.</source>
        <translation>STI %1：音声の明瞭度は「%2」です（残響だけから求めた値）。暗騒音は含まれていません。ノイズがあると実際の値はもっと低くなります。</translation>
    </message>
    <message>
        <source>D50 %1 %: more than half of the sound energy arrives within 50 ms: good for speech.</source>
        <translation>D50 %1 %：音のエネルギーの半分以上が 50 ms 以内に届いています。話し声に適しています。</translation>
    </message>
    <message>
        <source>D50 %1 %: less than half of the sound energy arrives within 50 ms: speech is less clear.</source>
        <translation>D50 %1 %：50 ms 以内に届く音のエネルギーが半分未満です。話し声は明瞭さが下がります。</translation>
    </message>
    <message>
        <source>Measurement: audio was lost during the measurement (a dropout of the audio interface or the computer), so its values cannot be trusted. Measure again; if it happens again, close other programs or choose a larger buffer size in I/O setup.</source>
        <translation>測定：測定中に音声が失われました（オーディオインターフェースかコンピューターの音切れ）。このため値は信頼できません。測り直してください。繰り返す場合は、ほかのプログラムを閉じるか、I/O設定で大きいバッファサイズを選んでください。</translation>
    </message>
</context>
<context>
    <name>zv::app::AboutDialog</name>
    <message>
        <source>Could not open: %1</source>
        <translation>開けませんでした：%1</translation>
    </message>
    <message>
        <source>About Orvane</source>
        <translation>Orvane について</translation>
    </message>
    <message>
        <source>Version %1</source>
        <translation>バージョン %1</translation>
    </message>
    <message>
        <source>Website</source>
        <translation>Web サイト</translation>
    </message>
    <message>
        <source>Contact: %1</source>
        <translation>連絡先：%1</translation>
    </message>
    <message>
        <source>License</source>
        <translation>ライセンス</translation>
    </message>
    <message>
        <source>GNU General Public License version 3</source>
        <translation>GNU 一般公衆利用許諾書 バージョン 3</translation>
    </message>
    <message>
        <source>Notices</source>
        <translation>ライセンス表示</translation>
    </message>
    <message>
        <source>The software Orvane uses, and its licenses</source>
        <translation>Orvane が使っているソフトウェアとそのライセンス</translation>
    </message>
</context>
<context>
    <name>zv::app::AudioLoss</name>
    <message>
        <source>input blocks: %1</source>
        <translation>入力ブロック：%1</translation>
    </message>
    <message>
        <source>blocks the audio interface flagged: %1</source>
        <translation>オーディオインターフェースが音切れを示したブロック：%1</translation>
    </message>
    <message>
        <source>Audio lost: %1 ms</source>
        <translation>失われた音声：%1 ms</translation>
    </message>
    <message>
        <source>Audio lost: %1 ms (%2)</source>
        <translation>失われた音声：%1 ms（%2）</translation>
    </message>
    <message>
        <source>Audio lost (%1)</source>
        <translation>失われた音声（%1）</translation>
    </message>
</context>
<context>
    <name>zv::app::AudioSettings</name>
    <message>
        <source>In %1</source>
        <translation>In %1</translation>
    </message>
    <message>
        <source>Measurement mic</source>
        <translation>測定用マイク</translation>
    </message>
    <message>
        <source>Reference signal</source>
        <translation>リファレンス信号</translation>
    </message>
    <message>
        <source>Not used</source>
        <translation>使用しない</translation>
    </message>
    <message>
        <source>Sound calibrator</source>
        <translation>音響校正器</translation>
    </message>
    <message>
        <source>Calculated from the sensitivity (guide)</source>
        <translation>感度から計算（目安）</translation>
    </message>
    <message>
        <source>Matched to a sound level meter (guide)</source>
        <translation>騒音計に合わせる（目安）</translation>
    </message>
    <message>
        <source>Not calibrated</source>
        <translation>未校正</translation>
    </message>
    <message>
        <source>Out %1</source>
        <translation>Out %1</translation>
    </message>
</context>
<context>
    <name>zv::app::AudioSettingsDialog</name>
    <message>
        <source>Leave empty to use &quot;%1&quot;.</source>
        <translation>空欄のままにすると「%1」が使われます。</translation>
    </message>
    <message>
        <source>None</source>
        <translation>なし</translation>
    </message>
    <message>
        <source>Driver settings</source>
        <translation>ドライバー設定</translation>
    </message>
    <message>
        <source>The settings window of &quot;%1&quot; could not be opened: %2</source>
        <translation>「%1」の設定画面を開けませんでした：%2</translation>
    </message>
    <message>
        <source>I/O setup</source>
        <translation>I/O設定</translation>
    </message>
    <message>
        <source>Audio interface</source>
        <translation>オーディオインターフェース</translation>
    </message>
    <message>
        <source>Inputs: name and use of each input (names may be left empty)</source>
        <translation>入力：各入力の名前と用途（名前は空欄のままでもかまいません）</translation>
    </message>
    <message>
        <source>Outputs: name of each output</source>
        <translation>出力：各出力の名前</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>名前</translation>
    </message>
    <message>
        <source>Use</source>
        <translation>用途</translation>
    </message>
    <message>
        <source>Microphone</source>
        <translation>マイク</translation>
    </message>
    <message>
        <source>The measurement is running. To change these settings, stop the measurement (■ Stop) first.</source>
        <translation>測定中です。これらの設定を変更するには、先に測定を停止（■ 停止）してください。</translation>
    </message>
</context>
<context>
    <name>zv::app::AutoTimer</name>
    <message>
        <source>Spectrum</source>
        <translation>スペクトル</translation>
    </message>
    <message>
        <source>Transfer function</source>
        <translation>伝達関数</translation>
    </message>
    <message>
        <source>Sound level</source>
        <translation>音圧レベル</translation>
    </message>
    <message>
        <source>Impulse response</source>
        <translation>インパルス応答</translation>
    </message>
    <message>
        <source>The timer is already running.</source>
        <translation>タイマーはすでに動いています。</translation>
    </message>
    <message>
        <source>Choose what the timer does.</source>
        <translation>タイマーで何をするか選んでください。</translation>
    </message>
    <message>
        <source>The end must be later than the start.</source>
        <translation>終了は開始より後にしてください。</translation>
    </message>
    <message>
        <source>The end time has already passed.</source>
        <translation>終了時刻はすでに過ぎています。</translation>
    </message>
    <message>
        <source>Choose an interval and a number of times.</source>
        <translation>間隔と回数を選んでください。</translation>
    </message>
    <message>
        <source>The folder could not be made: %1</source>
        <translation>フォルダーを作れませんでした：%1</translation>
    </message>
    <message>
        <source>Stopped: %1</source>
        <translation>停止：%1</translation>
    </message>
    <message>
        <source>Finished: the log was recorded until %1. Open it with Logs… on the Sound level tab.</source>
        <translation>完了：ログを %1 まで記録しました。音圧レベルタブの ログ… から開いてください。</translation>
    </message>
    <message numerus="yes">
        <source>Finished: %n capture(s).</source>
        <translation>
            <numerusform>完了：%n 回キャプチャしました。</numerusform>
        </translation>
    </message>
    <message>
        <source>Stopped: the impulse response measurement was stopped or recorded nothing.</source>
        <translation>停止：インパルス応答の測定が止められたか、何も記録されませんでした。</translation>
    </message>
    <message numerus="yes">
        <source>Finished: %n measurement(s).</source>
        <translation>
            <numerusform>完了：%n 回測定しました。</numerusform>
        </translation>
    </message>
    <message>
        <source>Stopped: the results could not be saved: %1</source>
        <translation>停止：結果を保存できませんでした：%1</translation>
    </message>
    <message>
        <source>Stopped: the sound level log ended at %1, before the planned end.</source>
        <translation>停止：音圧レベルのログは予定の終了より前の %1 に終わりました。</translation>
    </message>
    <message>
        <source>%1 %2</source>
        <translation>%1 %2</translation>
    </message>
    <message>
        <source>Stopped.</source>
        <translation>停止しました。</translation>
    </message>
    <message numerus="yes">
        <source>Stopped after %n time(s).</source>
        <translation>
            <numerusform>%n 回で停止しました。</numerusform>
        </translation>
    </message>
    <message>
        <source>Log starts at %1</source>
        <translation>ログは %1 に開始</translation>
    </message>
    <message>
        <source>%1 / %2 · next in %3</source>
        <translation>%1 / %2 · 次まで %3</translation>
    </message>
    <message>
        <source>%1 / %2 · measuring</source>
        <translation>%1 / %2 · 測定中</translation>
    </message>
    <message>
        <source>Logging until %1</source>
        <translation>%1 までログを記録中</translation>
    </message>
</context>
<context>
    <name>zv::app::CalibrationPage</name>
    <message>
        <source>Not chosen (response not corrected)</source>
        <translation>選択しない（特性を補正しない）</translation>
    </message>
    <message>
        <source>Calibrate the microphone</source>
        <translation>マイクの校正</translation>
    </message>
    <message>
        <source>Calibration</source>
        <translation>校正</translation>
    </message>
    <message>
        <source>&lt;b&gt;Frequency response:&lt;/b&gt; every measurement microphone hears some frequencies a little louder or softer. Its maker often supplies a &lt;b&gt;calibration file&lt;/b&gt; (download it with the serial number). Choose the microphone here, or press &lt;b&gt;Add a microphone…&lt;/b&gt; to load its file. Without one, the measurements still work, only less exactly at the highest and lowest frequencies.</source>
        <translation>&lt;b&gt;周波数特性：&lt;/b&gt;どの測定用マイクも、ある周波数を少し大きく、または小さく拾います。メーカーは多くの場合 &lt;b&gt;校正ファイル&lt;/b&gt; を用意しています（シリアル番号でダウンロードします）。ここでマイクを選ぶか、&lt;b&gt;マイクを追加…&lt;/b&gt; を押してそのファイルを読み込んでください。なくても測定はできますが、最も高い周波数と最も低い周波数では正確さが下がります。</translation>
    </message>
    <message>
        <source>Microphone:</source>
        <translation>マイク：</translation>
    </message>
    <message>
        <source>Add a microphone…</source>
        <translation>マイクを追加…</translation>
    </message>
    <message>
        <source>&lt;b&gt;Sound pressure level (dB SPL):&lt;/b&gt; to read real sound levels (for example 95 dB A), Orvane needs to know how loud 0 dBFS is. The usual way is a &lt;b&gt;sound calibrator&lt;/b&gt;: put it on the microphone; it plays a tone of exactly 94 dB (or 114 dB). If you have no calibrator, the microphone&apos;s sensitivity or a sound level meter can be used instead.&lt;br&gt;Set the input gain &lt;b&gt;first&lt;/b&gt;: after calibrating, the gain of the microphone input must not change.</source>
        <translation>&lt;b&gt;音圧レベル（dB SPL）：&lt;/b&gt;実際の音の大きさ（例：95 dB A）を読むには、0 dBFS がどれだけの音圧かを Orvane が知る必要があります。ふつうは &lt;b&gt;音響校正器&lt;/b&gt; を使います。マイクにかぶせると、ちょうど 94 dB（または 114 dB）の音が出ます。校正器がなければ、マイクの感度や騒音計でも代わりになります。&lt;br&gt;入力ゲインは &lt;b&gt;先に&lt;/b&gt; 合わせてください。校正の後は、マイク入力のゲインを変えてはいけません。</translation>
    </message>
    <message>
        <source>After the wizard, open the sound level calibration</source>
        <translation>ウィザードの後で音圧レベルの校正を開く</translation>
    </message>
</context>
<context>
    <name>zv::app::ChannelPanel</name>
    <message>
        <source>Mic average</source>
        <translation>マイク平均</translation>
    </message>
    <message>
        <source>Average of all measurement mics</source>
        <translation>すべての測定用マイクの平均</translation>
    </message>
    <message>
        <source>Show</source>
        <translation>表示</translation>
    </message>
    <message>
        <source>Show this input in the graphs.</source>
        <translation>この入力をグラフに表示します。</translation>
    </message>
    <message>
        <source>Peak</source>
        <translation>ピーク</translation>
    </message>
    <message>
        <source>The highest sample level of this input in dBFS. The warnings and the transfer screen give the RMS level, which is lower for the same sound.</source>
        <translation>この入力のサンプルの最大レベル（dBFS）です。警告と伝達関数の画面は RMS レベルを示し、同じ音でもこれより低くなります。</translation>
    </message>
</context>
<context>
    <name>zv::app::CheckPage</name>
    <message>
        <source>IN %1</source>
        <translation>IN %1</translation>
    </message>
    <message>
        <source>The audio interface could not be opened. Go back and choose another one, or check that it is connected.</source>
        <translation>オーディオインターフェースを開けませんでした。戻って別のものを選ぶか、接続されているか確認してください。</translation>
    </message>
    <message>
        <source>⚠ The microphone input is clipping (too loud). Turn its input gain down.</source>
        <translation>⚠ マイク入力がクリップしています（大きすぎます）。入力ゲインを下げてください。</translation>
    </message>
    <message>
        <source>✔ Sound arrives from the microphone.</source>
        <translation>✔ マイクから音が届いています。</translation>
    </message>
    <message>
        <source>No sound from the microphone yet. Check the cable, that it is on IN %1, the input gain, and +48V (phantom power).</source>
        <translation>マイクからまだ音が届きません。ケーブル、IN %1 につないでいること、入力ゲイン、+48V（ファンタム電源）を確認してください。</translation>
    </message>
    <message>
        <source>✔ The reference arrives on IN %1. Press the button again to stop the test signal.</source>
        <translation>✔ リファレンスが IN %1 に届いています。もう一度ボタンを押すとテスト信号が止まります。</translation>
    </message>
    <message>
        <source>No signal on IN %1. Check the short cable from OUT %2 to IN %1, and the input gain of IN %1.</source>
        <translation>IN %1 に信号がありません。OUT %2 から IN %1 への短いケーブルと、IN %1 の入力ゲインを確認してください。</translation>
    </message>
    <message>
        <source>Check the signals</source>
        <translation>信号の確認</translation>
    </message>
    <message>
        <source>Levels</source>
        <translation>レベル</translation>
    </message>
    <message>
        <source>&lt;b&gt;Microphone:&lt;/b&gt; speak or clap near the microphone. Its meter should move. Turn the input gain up until a normal voice reaches the &lt;b&gt;lighter band&lt;/b&gt; of the meter (−20 to −6 dBFS, the good range for measuring), and never the red end.&lt;br&gt;The white line is the recent peak, the dot at the right end lights red when the input clips.&lt;br&gt;&lt;br&gt;&lt;b&gt;Reference:&lt;/b&gt; press the button below. A quiet test signal goes &lt;b&gt;only&lt;/b&gt; into the reference cable (not to the sound system), and the reference meter should move.</source>
        <translation>&lt;b&gt;マイク：&lt;/b&gt;マイクの近くで話すか手をたたいてください。メーターが動くはずです。ふつうの声がメーターの &lt;b&gt;明るい帯&lt;/b&gt;（−20〜−6 dBFS、測定に適した範囲）に届くまで入力ゲインを上げ、赤い端には決して届かないようにします。&lt;br&gt;白い線は直近のピーク、右端の点は入力がクリップすると赤く点灯します。&lt;br&gt;&lt;br&gt;&lt;b&gt;リファレンス：&lt;/b&gt;下のボタンを押してください。小さなテスト信号がリファレンスケーブルに &lt;b&gt;だけ&lt;/b&gt; 送られ（音響システムには送られません）、リファレンスのメーターが動くはずです。</translation>
    </message>
    <message>
        <source>■ Stop the test signal</source>
        <translation>■ テスト信号を止める</translation>
    </message>
    <message>
        <source>▶ Test the reference cable (OUT %1 only, quiet)</source>
        <translation>▶ リファレンスケーブルをテスト（OUT %1 のみ、小音量）</translation>
    </message>
</context>
<context>
    <name>zv::app::ColorButton</name>
    <message>
        <source>Click to change the colour.</source>
        <translation>クリックして色を変更します。</translation>
    </message>
    <message>
        <source>Automatic (by input number)</source>
        <translation>自動（入力番号で決める）</translation>
    </message>
    <message>
        <source>Other colour…</source>
        <translation>その他の色…</translation>
    </message>
    <message>
        <source>Choose a colour</source>
        <translation>色を選択</translation>
    </message>
</context>
<context>
    <name>zv::app::ConnectPage</name>
    <message>
        <source>None (spectrum and sound level only)</source>
        <translation>なし（スペクトルと音圧レベルのみ）</translation>
    </message>
    <message>
        <source>IN %1</source>
        <translation>IN %1</translation>
    </message>
    <message>
        <source>None</source>
        <translation>なし</translation>
    </message>
    <message>
        <source>OUT %1</source>
        <translation>OUT %1</translation>
    </message>
    <message>
        <source>&lt;b&gt;1.&lt;/b&gt; Connect the measurement microphone to &lt;b&gt;IN %1&lt;/b&gt; with the microphone cable. Switch on &lt;b&gt;+48V&lt;/b&gt; (phantom power) for this input, and set the input to &lt;b&gt;mic&lt;/b&gt; (not line or instrument).</source>
        <translation>&lt;b&gt;1.&lt;/b&gt; 測定用マイクをマイクケーブルで &lt;b&gt;IN %1&lt;/b&gt; につなぎます。この入力の &lt;b&gt;+48V&lt;/b&gt;（ファンタム電源）をオンにし、入力を &lt;b&gt;マイク&lt;/b&gt;（ラインや楽器ではなく）に設定します。</translation>
    </message>
    <message>
        <source>&lt;b&gt;2.&lt;/b&gt; Connect &lt;b&gt;OUT %1&lt;/b&gt; to a line input of the mixer (or to the amplifier of the loudspeaker). Keep the mixer channel or the amplifier &lt;b&gt;turned down&lt;/b&gt; for now.</source>
        <translation>&lt;b&gt;2.&lt;/b&gt; &lt;b&gt;OUT %1&lt;/b&gt; をミキサーのライン入力（またはスピーカーのアンプ）につなぎます。ミキサーのチャンネルやアンプは、今は &lt;b&gt;絞ったまま&lt;/b&gt; にしておきます。</translation>
    </message>
    <message>
        <source>&lt;b&gt;3.&lt;/b&gt; No reference: the spectrum and the sound level work; the transfer function and the delay need a reference.</source>
        <translation>&lt;b&gt;3.&lt;/b&gt; リファレンスなし：スペクトルと音圧レベルは使えます。伝達関数と遅延にはリファレンスが必要です。</translation>
    </message>
    <message>
        <source>&lt;b&gt;3.&lt;/b&gt; Bring the signal that goes to the sound system back into &lt;b&gt;IN %1&lt;/b&gt; (for example from a spare output of the mixer). &lt;b&gt;Do not&lt;/b&gt; switch on +48V for IN %1.</source>
        <translation>&lt;b&gt;3.&lt;/b&gt; 音響システムへ送る信号を &lt;b&gt;IN %1&lt;/b&gt; に戻します（例：ミキサーの空いている出力から）。IN %1 の +48V は &lt;b&gt;オンにしないでください&lt;/b&gt;。</translation>
    </message>
    <message>
        <source>&lt;b&gt;3.&lt;/b&gt; Connect &lt;b&gt;OUT %1&lt;/b&gt; to &lt;b&gt;IN %2&lt;/b&gt; with the short cable: this is the reference. &lt;b&gt;Do not&lt;/b&gt; switch on +48V for IN %2, and set it to &lt;b&gt;line&lt;/b&gt; if the interface asks.</source>
        <translation>&lt;b&gt;3.&lt;/b&gt; 短いケーブルで &lt;b&gt;OUT %1&lt;/b&gt; を &lt;b&gt;IN %2&lt;/b&gt; につなぎます。これがリファレンスです。IN %2 の +48V は &lt;b&gt;オンにしないでください&lt;/b&gt;。インターフェースで選べる場合は &lt;b&gt;ライン&lt;/b&gt; に設定します。</translation>
    </message>
    <message>
        <source>The test signal goes out of both outputs together: the same signal reaches the sound system and, through the short cable, the reference input.</source>
        <translation>テスト信号は両方の出力から同時に出ます。同じ信号が音響システムに届き、短いケーブルを通ってリファレンス入力にも届きます。</translation>
    </message>
    <message>
        <source>The microphone and the reference must be on different inputs.</source>
        <translation>マイクとリファレンスは別の入力にしてください。</translation>
    </message>
    <message>
        <source>Use two different outputs: one to the system, one for the reference cable.</source>
        <translation>出力は2つに分けてください。1つはシステムへ、1つはリファレンスケーブル用です。</translation>
    </message>
    <message>
        <source>No output device is chosen: go back to choose one, or measure only the spectrum and the sound level.</source>
        <translation>出力デバイスが選ばれていません。戻って選ぶか、スペクトルと音圧レベルだけを測定してください。</translation>
    </message>
    <message>
        <source>Connect the cables</source>
        <translation>ケーブルの接続</translation>
    </message>
    <message>
        <source>Connections</source>
        <translation>接続</translation>
    </message>
    <message>
        <source>Measurement mic is on:</source>
        <translation>測定用マイクの入力：</translation>
    </message>
    <message>
        <source>Reference cable arrives on:</source>
        <translation>リファレンスケーブルの入力：</translation>
    </message>
    <message>
        <source>To the mixer or amplifier from:</source>
        <translation>ミキサーやアンプへの出力：</translation>
    </message>
    <message>
        <source>Reference cable leaves from:</source>
        <translation>リファレンスケーブルの出力：</translation>
    </message>
</context>
<context>
    <name>zv::app::CustomPanel</name>
    <message>
        <source>Spectrum: level</source>
        <translation>スペクトル：レベル</translation>
    </message>
    <message>
        <source>Spectrum: reference</source>
        <translation>スペクトル：リファレンス</translation>
    </message>
    <message>
        <source>Spectrogram</source>
        <translation>スペクトログラム</translation>
    </message>
    <message>
        <source>Transfer function: magnitude</source>
        <translation>伝達関数：振幅</translation>
    </message>
    <message>
        <source>Transfer function: phase</source>
        <translation>伝達関数：位相</translation>
    </message>
    <message>
        <source>Transfer function: coherence</source>
        <translation>伝達関数：コヒーレンス</translation>
    </message>
    <message>
        <source>Transfer function: impulse response</source>
        <translation>伝達関数：インパルス応答</translation>
    </message>
    <message>
        <source>Transfer function: spectrum</source>
        <translation>伝達関数：スペクトル</translation>
    </message>
    <message>
        <source>SPL: meters</source>
        <translation>音圧レベル：メーター</translation>
    </message>
    <message>
        <source>SPL: level over time and bands</source>
        <translation>音圧レベル：レベルの時間変化とバンド</translation>
    </message>
    <message>
        <source>Standard</source>
        <translation>標準</translation>
    </message>
    <message>
        <source>Layout</source>
        <translation>レイアウト</translation>
    </message>
    <message>
        <source>＋ Add</source>
        <translation>＋ 追加</translation>
    </message>
    <message>
        <source>Save as…</source>
        <translation>名前を付けて保存…</translation>
    </message>
    <message>
        <source>Delete layout</source>
        <translation>レイアウトを削除</translation>
    </message>
    <message>
        <source>Put graphs and meters of different measurements side by side: press ＋ Add.
Drag a tile&apos;s title to move it, its corner to resize it.</source>
        <translation>異なる測定のグラフやメーターを並べて表示できます：「＋ 追加」を押してください。
タイルのタイトルをドラッグすると移動、角をドラッグすると大きさを変更できます。</translation>
    </message>
    <message>
        <source>Take this tile off the layout</source>
        <translation>このタイルをレイアウトから外す</translation>
    </message>
    <message>
        <source>Drag to resize the tile</source>
        <translation>ドラッグしてタイルの大きさを変更</translation>
    </message>
    <message>
        <source>This graph is shown in a window of its own. Close that window, then open this screen again.</source>
        <translation>このグラフは専用のウィンドウに表示されています。そのウィンドウを閉じてから、この画面をもう一度開いてください。</translation>
    </message>
    <message>
        <source>Not available.</source>
        <translation>利用できません。</translation>
    </message>
    <message>
        <source>Save the layout as</source>
        <translation>レイアウトに名前を付けて保存</translation>
    </message>
    <message>
        <source>Name:</source>
        <translation>名前：</translation>
    </message>
    <message>
        <source>A layout named &quot;%1&quot; exists. Replace it?</source>
        <translation>「%1」という名前のレイアウトがすでにあります。置き換えますか？</translation>
    </message>
    <message>
        <source>Delete the layout &quot;%1&quot;?</source>
        <translation>レイアウト「%1」を削除しますか？</translation>
    </message>
</context>
<context>
    <name>zv::app::DevicePage</name>
    <message>
        <source>Choose your audio interface</source>
        <translation>オーディオインターフェースの選択</translation>
    </message>
    <message>
        <source>Audio interface</source>
        <translation>オーディオインターフェース</translation>
    </message>
    <message>
        <source>Connect the audio interface to this computer and switch it on, then choose it here, as the &lt;b&gt;input device&lt;/b&gt; and as the &lt;b&gt;output device&lt;/b&gt;.&lt;br&gt;The outputs send the test signal (pink noise or a sweep) to the sound system and to the reference cable.</source>
        <translation>オーディオインターフェースをこのコンピューターにつないで電源を入れ、ここで &lt;b&gt;入力デバイス&lt;/b&gt; と &lt;b&gt;出力デバイス&lt;/b&gt; の両方に選んでください。&lt;br&gt;出力からは、テスト信号（ピンクノイズまたはスイープ）が音響システムとリファレンスケーブルへ送られます。</translation>
    </message>
</context>
<context>
    <name>zv::app::DevicePicker</name>
    <message>
        <source>Manufacturer&apos;s driver (lowest latency)</source>
        <translation>メーカー製ドライバー（最小レイテンシー）</translation>
    </message>
    <message>
        <source>Windows audio, shared (through the Windows mixer)</source>
        <translation>Windows オーディオ（共有、Windows ミキサー経由）</translation>
    </message>
    <message>
        <source>Windows audio, exclusive (device directly)</source>
        <translation>Windows オーディオ（排他、デバイスを直接使用）</translation>
    </message>
    <message>
        <source>DirectSound (older Windows audio)</source>
        <translation>DirectSound（旧来の Windows オーディオ）</translation>
    </message>
    <message>
        <source>(No output)</source>
        <translation>（出力なし）</translation>
    </message>
    <message numerus="yes">
        <source>%1  (%n input(s))</source>
        <translation>
            <numerusform>%1  （入力 %n）</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%1  (%n output(s))</source>
        <translation>
            <numerusform>%1  （出力 %n）</numerusform>
        </translation>
    </message>
    <message>
        <source>%1  (not found)</source>
        <translation>%1  （見つかりません）</translation>
    </message>
    <message>
        <source>No audio devices were found. Connect your audio interface and check that its driver is installed.</source>
        <translation>オーディオデバイスが見つかりません。オーディオインターフェースを接続し、ドライバーがインストールされているか確認してください。</translation>
    </message>
    <message>
        <source>This audio system is not available: %1</source>
        <translation>このオーディオシステムは使用できません：%1</translation>
    </message>
    <message>
        <source>%1 kHz</source>
        <translation>%1 kHz</translation>
    </message>
    <message>
        <source>%1 samples</source>
        <translation>%1 サンプル</translation>
    </message>
    <message>
        <source>This audio system sets the buffer size itself.</source>
        <translation>このオーディオシステムはバッファサイズを自分で決めます。</translation>
    </message>
    <message>
        <source>The input and the output are different devices. Choose the same device for both: two devices run on different word clocks, and the measurement would drift. To measure without the signal generator, choose &quot;(No output)&quot;.</source>
        <translation>入力と出力が別々のデバイスです。両方に同じデバイスを選んでください。2 台のデバイスはそれぞれ別のワードクロックで動くため、測定が少しずつずれていきます。シグナルジェネレーターを使わずに測定するときは「（出力なし）」を選んでください。</translation>
    </message>
    <message>
        <source>Audio system:</source>
        <translation>オーディオシステム：</translation>
    </message>
    <message>
        <source>Input device:</source>
        <translation>入力デバイス：</translation>
    </message>
    <message>
        <source>Output device:</source>
        <translation>出力デバイス：</translation>
    </message>
    <message>
        <source>Sample rate:</source>
        <translation>サンプルレート：</translation>
    </message>
    <message>
        <source>Buffer size:</source>
        <translation>バッファサイズ：</translation>
    </message>
    <message>
        <source>Driver settings…</source>
        <translation>ドライバー設定…</translation>
    </message>
    <message>
        <source>Opens the settings window of the manufacturer&apos;s driver (buffer size, clock, sample rate).</source>
        <translation>メーカー製ドライバーの設定画面を開きます（バッファサイズ、クロック、サンプルレート）。</translation>
    </message>
    <message>
        <source>Larger buffers are safer against dropouts. Smaller buffers react faster.</source>
        <translation>大きいバッファほど音切れに強く、小さいバッファほど反応が速くなります。</translation>
    </message>
    <message>
        <source>in use (set: %1 samples)</source>
        <translation>使用中（設定：%1 サンプル）</translation>
    </message>
</context>
<context>
    <name>zv::app::FirstRunWizard</name>
    <message>
        <source>Audio interface</source>
        <translation>オーディオインターフェース</translation>
    </message>
    <message>
        <source>IN %1</source>
        <translation>IN %1</translation>
    </message>
    <message>
        <source>OUT %1</source>
        <translation>OUT %1</translation>
    </message>
    <message>
        <source>Measurement mic (+48V)</source>
        <translation>測定用マイク（+48V）</translation>
    </message>
    <message>
        <source>Mixer or amplifier → loudspeaker</source>
        <translation>ミキサーまたはアンプ → スピーカー</translation>
    </message>
    <message>
        <source>reference cable</source>
        <translation>リファレンスケーブル</translation>
    </message>
    <message>
        <source>Step %1 of %2</source>
        <translation>ステップ %1 / %2</translation>
    </message>
    <message>
        <source>Setup wizard</source>
        <translation>セットアップウィザード</translation>
    </message>
    <message>
        <source>&lt; &amp;Back</source>
        <translation>&lt; 戻る(&amp;B)</translation>
    </message>
    <message>
        <source>&amp;Next &gt;</source>
        <translation>次へ(&amp;N) &gt;</translation>
    </message>
    <message>
        <source>&amp;Finish</source>
        <translation>完了(&amp;F)</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>キャンセル</translation>
    </message>
</context>
<context>
    <name>zv::app::GeneratorPanel</name>
    <message>
        <source> %1 Hz</source>
        <translation> %1 Hz</translation>
    </message>
    <message>
        <source>none</source>
        <translation>なし</translation>
    </message>
    <message>
        <source>Signal generator: stopped</source>
        <translation>シグナルジェネレーター：停止中</translation>
    </message>
    <message>
        <source>Signal generator: %1 · %2 dBFS · outputs %3</source>
        <translation>シグナルジェネレーター：%1 · %2 dBFS · 出力 %3</translation>
    </message>
    <message>
        <source>Loud output</source>
        <translation>大音量の出力</translation>
    </message>
    <message>
        <source>You are about to raise the generator above %1 dBFS.

This can be very loud through an amplifier and can damage hearing and loudspeakers. Turn the amplifier down first.

Raise the level?</source>
        <translation>シグナルジェネレーターのレベルを %1 dBFS より上げようとしています。

アンプを通すと非常に大きな音になり、聴覚やスピーカーを傷めることがあります。先にアンプを絞ってください。

レベルを上げますか？</translation>
    </message>
    <message>
        <source>No output chosen</source>
        <translation>出力が選ばれていません</translation>
    </message>
    <message>
        <source>Output to: %1</source>
        <translation>出力先：%1</translation>
    </message>
    <message>
        <source>No output</source>
        <translation>出力なし</translation>
    </message>
    <message>
        <source>No output is available. Choose an output device in I/O setup.</source>
        <translation>使える出力がありません。I/O設定で出力デバイスを選んでください。</translation>
    </message>
    <message>
        <source>%1 dBFS</source>
        <translation>%1 dBFS</translation>
    </message>
    <message>
        <source>■  Stop</source>
        <translation>■  停止</translation>
    </message>
    <message>
        <source>▶  Generate</source>
        <translation>▶  発生</translation>
    </message>
    <message>
        <source>Signal</source>
        <translation>信号</translation>
    </message>
    <message>
        <source>Frequency</source>
        <translation>周波数</translation>
    </message>
    <message>
        <source>Output level. 0 dBFS is the loudest the interface can play.</source>
        <translation>出力レベル。0 dBFS はインターフェースが出せる最大です。</translation>
    </message>
    <message>
        <source>Pink noise</source>
        <translation>ピンクノイズ</translation>
    </message>
    <message>
        <source>White noise</source>
        <translation>ホワイトノイズ</translation>
    </message>
    <message>
        <source>Sine wave</source>
        <translation>サイン波</translation>
    </message>
    <message>
        <source>Equal energy in every octave. The usual signal for measuring loudspeakers and rooms.</source>
        <translation>どのオクターブにも同じエネルギーがあります。スピーカーや部屋の測定に使うふつうの信号です。</translation>
    </message>
    <message>
        <source>Equal energy at every frequency. Sounds brighter than pink noise.</source>
        <translation>どの周波数にも同じエネルギーがあります。ピンクノイズより明るく聞こえます。</translation>
    </message>
    <message>
        <source>A single tone.</source>
        <translation>単一の音です。</translation>
    </message>
</context>
<context>
    <name>zv::app::GraphArranger</name>
    <message>
        <source>Order of the graphs</source>
        <translation>グラフの順序</translation>
    </message>
    <message>
        <source>The graphs of this screen from top to bottom. Choose one and move it up or down.&lt;br&gt;Sizes: drag the border between two graphs (Orvane keeps them). Shown or not: the buttons above the graphs.</source>
        <translation>この画面のグラフを上から順に並べています。グラフを選んで上下に移動してください。&lt;br&gt;大きさ：グラフの境目をドラッグします（Orvane が記憶します）。表示・非表示：グラフの上のボタンで切り替えます。</translation>
    </message>
    <message>
        <source>▲ Up</source>
        <translation>▲ 上へ</translation>
    </message>
    <message>
        <source>▼ Down</source>
        <translation>▼ 下へ</translation>
    </message>
    <message>
        <source>Default order</source>
        <translation>標準の順序</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>キャンセル</translation>
    </message>
</context>
<context>
    <name>zv::app::GraphWindow</name>
    <message>
        <source>Shows the graph in a window of its own, to see it large or on another screen. Close that window to put the graph back.</source>
        <translation>グラフを専用のウィンドウに表示します。大きく見たり、別の画面に置いたりできます。そのウィンドウを閉じるとグラフは元の場所に戻ります。</translation>
    </message>
    <message>
        <source>Put it back here</source>
        <translation>ここに戻す</translation>
    </message>
    <message>
        <source>This graph is shown in a window of its own.</source>
        <translation>このグラフは専用のウィンドウに表示されています。</translation>
    </message>
</context>
<context>
    <name>zv::app::GraphZoom</name>
    <message>
        <source>Horizontal: zoom out</source>
        <translation>横方向：縮小</translation>
    </message>
    <message>
        <source>Horizontal: zoom in</source>
        <translation>横方向：拡大</translation>
    </message>
    <message>
        <source>Vertical: zoom out</source>
        <translation>縦方向：縮小</translation>
    </message>
    <message>
        <source>Vertical: zoom in</source>
        <translation>縦方向：拡大</translation>
    </message>
    <message>
        <source>Vertical: fit to the lines shown now</source>
        <translation>縦方向：表示中の線に合わせる</translation>
    </message>
    <message>
        <source>Show the whole range again (or double-click the graph)</source>
        <translation>全範囲をもう一度表示（グラフをダブルクリックでも可）</translation>
    </message>
</context>
<context>
    <name>zv::app::HelpTexts</name>
    <message>
        <source>Spectrum: what it is</source>
        <translation>スペクトル：概要</translation>
    </message>
    <message>
        <source>&lt;b&gt;What is it?&lt;/b&gt;&lt;br&gt;The spectrum shows how loud each frequency is in the sound that an input hears: low sounds on the left, high sounds on the right, louder further up. Every input set to &quot;Measurement mic&quot; gets a curve in its own colour; with two or more mics a white &lt;b&gt;Mic average&lt;/b&gt; is added. The spectrogram below the graph shows the recent history of one input at a time.&lt;br&gt;&lt;br&gt;&lt;b&gt;When to use it&lt;/b&gt;&lt;br&gt;• &lt;b&gt;Music or voice&lt;/b&gt;: see which frequencies are strong or missing.&lt;br&gt;• &lt;b&gt;Feedback or hum&lt;/b&gt;: find the frequency of a ringing tone or of mains hum and its harmonics.&lt;br&gt;• &lt;b&gt;Pink noise through a loudspeaker&lt;/b&gt;: a quick look at the tonal balance of the system.&lt;br&gt;• &lt;b&gt;Background noise&lt;/b&gt;: see how loud the noise of a room or of the equipment is, and at which frequencies.&lt;br&gt;&lt;br&gt;&lt;b&gt;How to start&lt;/b&gt;&lt;br&gt;1. Press &lt;b&gt;▶ Measure&lt;/b&gt; at the top right.&lt;br&gt;2. Make a sound, or play pink noise with &lt;b&gt;▶ Generate&lt;/b&gt; in the signal generator.&lt;br&gt;3. Read the graph. Point at it with the mouse to see the level of every curve at that frequency.&lt;br&gt;&lt;br&gt;&lt;b&gt;Spectrum or transfer function?&lt;/b&gt;&lt;br&gt;The spectrum shows what the mic hears, so it depends on the signal played: music gives a different curve every moment. To see what the loudspeaker and the room do to the sound, whatever the signal, use the &lt;b&gt;Transfer function&lt;/b&gt; screen: it compares the mic with the reference signal.</source>
        <translation>&lt;b&gt;これは何？&lt;/b&gt;&lt;br&gt;スペクトルは、入力に入ってくる音の各周波数がどれだけ大きいかを示します。左が低い音、右が高い音で、上に行くほど大きな音です。「測定用マイク」に設定した入力ごとに、その入力の色で曲線が1本描かれます。マイクが2本以上あるときは、白い&lt;b&gt;マイク平均&lt;/b&gt;も加わります。グラフの下のスペクトログラムには、1つの入力の最近の変化が表示されます。&lt;br&gt;&lt;br&gt;&lt;b&gt;使う場面&lt;/b&gt;&lt;br&gt;• &lt;b&gt;音楽や声&lt;/b&gt;：どの周波数が強いか、足りないかを見ます。&lt;br&gt;• &lt;b&gt;ハウリングやハム&lt;/b&gt;：鳴いている音や電源ハム（とその倍音）の周波数を探します。&lt;br&gt;• &lt;b&gt;スピーカーからのピンクノイズ&lt;/b&gt;：システムの音のバランスをざっと確認します。&lt;br&gt;• &lt;b&gt;暗騒音&lt;/b&gt;：部屋や機器のノイズがどれくらいの大きさで、どの周波数にあるかを見ます。&lt;br&gt;&lt;br&gt;&lt;b&gt;始め方&lt;/b&gt;&lt;br&gt;1. 右上の &lt;b&gt;▶ 測定&lt;/b&gt; を押します。&lt;br&gt;2. 音を出すか、シグナルジェネレーターの &lt;b&gt;▶ 発生&lt;/b&gt; でピンクノイズを出します。&lt;br&gt;3. グラフを読みます。マウスを重ねると、その周波数での各曲線のレベルが表示されます。&lt;br&gt;&lt;br&gt;&lt;b&gt;スペクトルか伝達関数か&lt;/b&gt;&lt;br&gt;スペクトルはマイクが聞いた音そのものを示すので、流す信号によって変わります。音楽なら曲線は刻々と変わります。信号に関係なく、スピーカーと部屋が音をどう変えるかを見たいときは&lt;b&gt;伝達関数&lt;/b&gt;の画面を使ってください。マイクとリファレンス信号を比べます。</translation>
    </message>
    <message>
        <source>Transfer function: what it is</source>
        <translation>伝達関数：概要</translation>
    </message>
    <message>
        <source>&lt;b&gt;What is it?&lt;/b&gt;&lt;br&gt;The transfer function compares what the mic hears with the &lt;b&gt;reference signal&lt;/b&gt;, the signal that is sent to the sound system. What remains is what the loudspeaker and the room do to the sound, whatever the signal is: pink noise, or even music that covers the frequencies.&lt;br&gt;• &lt;b&gt;Magnitude&lt;/b&gt;: which frequencies come out louder or quieter.&lt;br&gt;• &lt;b&gt;Phase&lt;/b&gt;: how far each frequency is shifted in time.&lt;br&gt;• &lt;b&gt;Coherence&lt;/b&gt;: how reliable the result is at each frequency.&lt;br&gt;The delay between the reference and the mic is found and followed automatically.&lt;br&gt;&lt;br&gt;&lt;b&gt;What you need&lt;/b&gt;&lt;br&gt;An output of the interface wired back to one of its inputs (or the send of the mixer), set to &quot;Reference signal&quot; in &lt;b&gt;I/O setup&lt;/b&gt;, and at least one input set to &quot;Measurement mic&quot;. Play the signal on the output that feeds the loudspeaker and on the output wired back to the reference input.&lt;br&gt;&lt;br&gt;&lt;b&gt;How to start&lt;/b&gt;&lt;br&gt;1. Press &lt;b&gt;▶ Measure&lt;/b&gt;.&lt;br&gt;2. Choose the outputs with &lt;b&gt;Output to&lt;/b&gt; and press &lt;b&gt;▶ Generate&lt;/b&gt; (pink noise).&lt;br&gt;3. Wait until a delay is shown beside &lt;b&gt;Delay&lt;/b&gt; (a few seconds).&lt;br&gt;4. Read the magnitude graph. &lt;b&gt;＋ Capture&lt;/b&gt; keeps the result as a trace, for example before and after a change of EQ.&lt;br&gt;&lt;br&gt;&lt;b&gt;Common mistakes&lt;/b&gt;&lt;br&gt;When the graph asks for a reference, check the uses of the inputs in I/O setup. When the message bar says that the coherence is very low, the mic does not hear the reference signal: check the outputs, the inputs and the delay.</source>
        <translation>&lt;b&gt;これは何？&lt;/b&gt;&lt;br&gt;伝達関数は、マイクが聞いた音を&lt;b&gt;リファレンス信号&lt;/b&gt;（音響システムに送っている信号）と比べたものです。比べることで、どんな信号を流していても、スピーカーと部屋が音をどう変えているかが分かります。ピンクノイズはもちろん、周波数が十分にそろっていれば音楽でも測れます。&lt;br&gt;• &lt;b&gt;振幅&lt;/b&gt;：どの周波数が大きく、または小さく出ているか。&lt;br&gt;• &lt;b&gt;位相&lt;/b&gt;：各周波数が時間的にどれだけずれているか。&lt;br&gt;• &lt;b&gt;コヒーレンス&lt;/b&gt;：各周波数で結果がどれだけ信頼できるか。&lt;br&gt;リファレンスとマイクの間のディレイは自動で検出され、追従します。&lt;br&gt;&lt;br&gt;&lt;b&gt;必要なもの&lt;/b&gt;&lt;br&gt;インターフェースの出力の1つを入力の1つに戻す配線（またはミキサーのセンド）が必要です。その入力を &lt;b&gt;I/O設定&lt;/b&gt; で「リファレンス信号」にし、少なくとも1つの入力を「測定用マイク」にします。信号は、スピーカーにつながる出力と、リファレンス入力に戻している出力の両方に出してください。&lt;br&gt;&lt;br&gt;&lt;b&gt;始め方&lt;/b&gt;&lt;br&gt;1. &lt;b&gt;▶ 測定&lt;/b&gt; を押します。&lt;br&gt;2. &lt;b&gt;出力先&lt;/b&gt; で出力を選び、&lt;b&gt;▶ 発生&lt;/b&gt; を押します（ピンクノイズ）。&lt;br&gt;3. &lt;b&gt;ディレイ&lt;/b&gt; の横に値が表示されるまで待ちます（数秒）。&lt;br&gt;4. 振幅のグラフを読みます。&lt;b&gt;＋ キャプチャ&lt;/b&gt; で結果をトレースとして残せます。たとえば EQ を変える前と後の比較に使います。&lt;br&gt;&lt;br&gt;&lt;b&gt;よくある間違い&lt;/b&gt;&lt;br&gt;グラフにリファレンスを求めるメッセージが出るときは、I/O設定で各入力の用途を確認してください。メッセージバーにコヒーレンスが非常に低いと出るときは、マイクにリファレンス信号の音が届いていません。出力、入力、ディレイを確認してください。</translation>
    </message>
    <message>
        <source>Inputs: how to read the cards</source>
        <translation>入力：カードの見方</translation>
    </message>
    <message>
        <source>&lt;b&gt;What is it?&lt;/b&gt;&lt;br&gt;One card for each input in use (set in &lt;b&gt;I/O setup&lt;/b&gt;). Each card shows:&lt;br&gt;• the &lt;b&gt;colour&lt;/b&gt; of the input in every graph (click it to choose another colour);&lt;br&gt;• the &lt;b&gt;name&lt;/b&gt;, the &lt;b&gt;use&lt;/b&gt; (&quot;Measurement mic&quot; or &quot;Reference signal&quot;) and, for a mic, the registered microphone and its calibration;&lt;br&gt;• a warning line when something needs attention, for example a reminder to calibrate again;&lt;br&gt;• &lt;b&gt;Show&lt;/b&gt;: draws the input in the graphs or hides it;&lt;br&gt;• the &lt;b&gt;level meter&lt;/b&gt;.&lt;br&gt;&lt;br&gt;&lt;b&gt;How to read the meter&lt;/b&gt;&lt;br&gt;The bar shows the peak level from −60 dBFS (left) to 0 dBFS (right, the loudest the interface can take). It rises at once and falls slowly. The white mark and the number hold the highest peak for 1.5 s. Teal is fine, yellow is above −12 dBFS, red above −3 dBFS. The red dot on the right lights for 2 s when the input clipped.&lt;br&gt;&lt;br&gt;&lt;b&gt;Good to know&lt;/b&gt;&lt;br&gt;The slightly lighter zone of the bar, from −20 to −6 dBFS, is the good range for peaks: set the input gain so that the peaks stay in it. On the spectrum screen, with two or more mics, a &lt;b&gt;Mic average&lt;/b&gt; card switches the average curve on or off.</source>
        <translation>&lt;b&gt;これは何？&lt;/b&gt;&lt;br&gt;使用中の入力（&lt;b&gt;I/O設定&lt;/b&gt; で設定）ごとに1枚のカードがあります。各カードには次のものが表示されます。&lt;br&gt;• すべてのグラフで使われるその入力の&lt;b&gt;色&lt;/b&gt;（クリックすると別の色を選べます）&lt;br&gt;• &lt;b&gt;名前&lt;/b&gt;、&lt;b&gt;用途&lt;/b&gt;（「測定用マイク」または「リファレンス信号」）、マイクの場合は登録したマイクとその校正&lt;br&gt;• 注意が必要なときの警告行（たとえば再校正の案内）&lt;br&gt;• &lt;b&gt;表示&lt;/b&gt;：その入力をグラフに描くか隠すか&lt;br&gt;• &lt;b&gt;レベルメーター&lt;/b&gt;&lt;br&gt;&lt;br&gt;&lt;b&gt;メーターの見方&lt;/b&gt;&lt;br&gt;バーはピークレベルを −60 dBFS（左）から 0 dBFS（右、インターフェースが受けられる最大）まで示します。すぐに上がり、ゆっくり下がります。白い印と数値は、最も高いピークを 1.5 秒間保持します。ティール色は問題なし、黄色は −12 dBFS 超、赤は −3 dBFS 超です。右側の赤い点は、入力がクリップすると 2 秒間点灯します。&lt;br&gt;&lt;br&gt;&lt;b&gt;知っておくと便利&lt;/b&gt;&lt;br&gt;バーの少し明るい帯（−20〜−6 dBFS）はピークのよい範囲です。ピークがこの範囲に収まるように入力ゲインを調整してください。スペクトルの画面でマイクが2本以上あるときは、&lt;b&gt;マイク平均&lt;/b&gt;のカードで平均の曲線を表示・非表示にできます。</translation>
    </message>
    <message>
        <source>Traces: what they are</source>
        <translation>トレース：概要</translation>
    </message>
    <message>
        <source>&lt;b&gt;What is it?&lt;/b&gt;&lt;br&gt;A trace is a transfer-function result that you kept: the magnitude, phase and coherence of one mic against the reference signal, with the time of the measurement, the device, the mic and the delay. Traces are drawn in the transfer-function graphs behind the live curves, thinner and fainter, always with the smoothing chosen now.&lt;br&gt;&lt;br&gt;&lt;b&gt;How to use it&lt;/b&gt;&lt;br&gt;• &lt;b&gt;＋ Capture&lt;/b&gt; keeps the present result of every shown mic as a new trace.&lt;br&gt;• In a row: the colour button, the name (click to rename), &lt;b&gt;Show&lt;/b&gt;, &lt;b&gt;Export…&lt;/b&gt; (CSV or text) and &lt;b&gt;Delete&lt;/b&gt;.&lt;br&gt;• &lt;b&gt;Import…&lt;/b&gt; reads a response from a text or CSV file.&lt;br&gt;• &lt;b&gt;Average / difference…&lt;/b&gt; makes a new trace from existing ones.&lt;br&gt;&lt;br&gt;&lt;b&gt;Good to know&lt;/b&gt;&lt;br&gt;Traces are saved in the data folder at once and are still there the next time Orvane starts. The newest trace is at the top of the list. The traces card is shown on the transfer-function screen only.</source>
        <translation>&lt;b&gt;これは何？&lt;/b&gt;&lt;br&gt;トレースは、残しておいた伝達関数の結果です。1本のマイクのリファレンス信号に対する振幅・位相・コヒーレンスを、測定日時、デバイス、マイク、ディレイとともに保存します。トレースは伝達関数のグラフで、リアルタイムの曲線の後ろに細く薄く描かれ、常にいま選んでいるスムージングで表示されます。&lt;br&gt;&lt;br&gt;&lt;b&gt;使い方&lt;/b&gt;&lt;br&gt;• &lt;b&gt;＋ キャプチャ&lt;/b&gt; で、表示中の各マイクの現在の結果を新しいトレースとして残します。&lt;br&gt;• 各行には、色ボタン、名前（クリックで名前を変更）、&lt;b&gt;表示&lt;/b&gt;、&lt;b&gt;エクスポート…&lt;/b&gt;（CSV またはテキスト）、&lt;b&gt;削除&lt;/b&gt; があります。&lt;br&gt;• &lt;b&gt;インポート…&lt;/b&gt; でテキストや CSV ファイルから特性を読み込みます。&lt;br&gt;• &lt;b&gt;平均／差…&lt;/b&gt; で既存のトレースから新しいトレースを作ります。&lt;br&gt;&lt;br&gt;&lt;b&gt;知っておくと便利&lt;/b&gt;&lt;br&gt;トレースはすぐにデータフォルダーに保存され、次に Orvane を起動しても残っています。一覧の一番上が最新のトレースです。トレースのカードは伝達関数の画面でだけ表示されます。</translation>
    </message>
    <message>
        <source>How to read the spectrum graph</source>
        <translation>スペクトルグラフの見方</translation>
    </message>
    <message>
        <source>&lt;b&gt;How to read it&lt;/b&gt;&lt;br&gt;• &lt;b&gt;Across&lt;/b&gt;: frequency, from 20 Hz on the left to 20 kHz on the right, on a logarithmic scale (every octave takes the same width).&lt;br&gt;• &lt;b&gt;Up&lt;/b&gt;: level in dBFS (0 dBFS is a full-scale sine) or, when every mic is calibrated, in dB SPL.&lt;br&gt;• At 1/1 and 1/3 octave the bands are drawn as bars, at finer resolutions as lines. The &lt;b&gt;Mic average&lt;/b&gt; is drawn in white, a little stronger.&lt;br&gt;&lt;br&gt;&lt;b&gt;Good to know&lt;/b&gt;&lt;br&gt;A band shows all the power inside it, so with noise wide bands read higher than narrow ones. Pink noise looks flat in octave and third-octave bands; white noise rises by 3 dB per octave. A band drawn faint is too narrow for the FFT size: its value is not reliable. Choose a larger &lt;b&gt;FFT size&lt;/b&gt; in &lt;b&gt;Details&lt;/b&gt;.&lt;br&gt;&lt;br&gt;&lt;b&gt;How to use it&lt;/b&gt;&lt;br&gt;• Point at the graph to read the level of every curve at that frequency.&lt;br&gt;• Drag a rectangle with the left button to zoom in, turn the wheel to zoom, drag with the right button to move, double-click to see everything again.&lt;br&gt;• The frequency axes of the graphs of this screen follow each other.</source>
        <translation>&lt;b&gt;見方&lt;/b&gt;&lt;br&gt;• &lt;b&gt;横軸&lt;/b&gt;：周波数です。左の 20 Hz から右の 20 kHz まで、対数目盛（1オクターブごとに同じ幅）で表示します。&lt;br&gt;• &lt;b&gt;縦軸&lt;/b&gt;：レベルです。単位は dBFS（0 dBFS はフルスケールのサイン波）で、すべてのマイクが校正済みのときは dB SPL です。&lt;br&gt;• 1/1 と 1/3 オクターブではバンドが棒で、それより細かい分解能では線で描かれます。&lt;b&gt;マイク平均&lt;/b&gt;は白く、少し強調して描かれます。&lt;br&gt;&lt;br&gt;&lt;b&gt;知っておくと便利&lt;/b&gt;&lt;br&gt;バンドの値はその中のパワーの合計なので、ノイズでは幅の広いバンドほど高く表示されます。ピンクノイズはオクターブや 1/3 オクターブでは平らに見え、ホワイトノイズは1オクターブにつき 3 dB 上がっていきます。薄く描かれたバンドは FFT サイズに対して狭すぎるため、値は信頼できません。&lt;b&gt;詳細&lt;/b&gt; でより大きな &lt;b&gt;FFT サイズ&lt;/b&gt; を選んでください。&lt;br&gt;&lt;br&gt;&lt;b&gt;使い方&lt;/b&gt;&lt;br&gt;• グラフにマウスを重ねると、その周波数での各曲線のレベルが読めます。&lt;br&gt;• 左ボタンで四角形を描くと拡大、ホイールで拡大・縮小、右ボタンのドラッグで移動、ダブルクリックで全体表示に戻ります。&lt;br&gt;• この画面のグラフの周波数軸は互いに連動します。</translation>
    </message>
    <message>
        <source>Resolution</source>
        <translation>分解能</translation>
    </message>
    <message>
        <source>&lt;b&gt;What is it?&lt;/b&gt;&lt;br&gt;How finely the frequency range is divided: into bands of 1/1, 1/3, 1/6, 1/12, 1/24 or 1/48 octave, or &lt;b&gt;FFT (finest)&lt;/b&gt;, every frequency line of the analysis.&lt;br&gt;&lt;br&gt;&lt;b&gt;Which one to choose&lt;/b&gt;&lt;br&gt;• &lt;b&gt;1/3 octave&lt;/b&gt;: the usual view (the default), like a classic real-time analyser.&lt;br&gt;• &lt;b&gt;1/1 octave&lt;/b&gt;: a quick overview, for example of background noise.&lt;br&gt;• &lt;b&gt;1/12 to 1/48 octave&lt;/b&gt;: to find the exact frequency of a tone, a feedback or a room mode.&lt;br&gt;• &lt;b&gt;FFT (finest)&lt;/b&gt;: every line of the analysis; very detailed at high frequencies, coarse at low ones.&lt;br&gt;&lt;br&gt;&lt;b&gt;Good to know&lt;/b&gt;&lt;br&gt;Changing the resolution starts the average again. Fine bands at low frequencies need a large &lt;b&gt;FFT size&lt;/b&gt;; bands that are too narrow for it are drawn faint.</source>
        <translation>&lt;b&gt;これは何？&lt;/b&gt;&lt;br&gt;周波数範囲をどれだけ細かく分けるかです。1/1、1/3、1/6、1/12、1/24、1/48 オクターブのバンド、または &lt;b&gt;FFT（最も細かい）&lt;/b&gt;（解析のすべての周波数ライン）から選びます。&lt;br&gt;&lt;br&gt;&lt;b&gt;どれを選ぶか&lt;/b&gt;&lt;br&gt;• &lt;b&gt;1/3 オクターブ&lt;/b&gt;：ふつうの表示（既定）で、一般的なリアルタイムアナライザーと同じです。&lt;br&gt;• &lt;b&gt;1/1 オクターブ&lt;/b&gt;：暗騒音などを大まかに見るときに。&lt;br&gt;• &lt;b&gt;1/12〜1/48 オクターブ&lt;/b&gt;：音、ハウリング、ルームモードの正確な周波数を探すときに。&lt;br&gt;• &lt;b&gt;FFT（最も細かい）&lt;/b&gt;：解析のすべてのラインを表示します。高域はとても細かく、低域は粗くなります。&lt;br&gt;&lt;br&gt;&lt;b&gt;知っておくと便利&lt;/b&gt;&lt;br&gt;分解能を変えると平均は最初からやり直しになります。低域で細かいバンドを使うには大きな &lt;b&gt;FFT サイズ&lt;/b&gt; が必要です。FFT サイズに対して狭すぎるバンドは薄く描かれます。</translation>
    </message>
    <message>
        <source>Averaging (spectrum)</source>
        <translation>平均化（スペクトル）</translation>
    </message>
    <message>
        <source>&lt;b&gt;What is it?&lt;/b&gt;&lt;br&gt;How many analyses are averaged into the curves. Averaging steadies the display; slow averaging is calmer but reacts later.&lt;br&gt;&lt;br&gt;&lt;b&gt;The choices&lt;/b&gt;&lt;br&gt;• &lt;b&gt;None&lt;/b&gt;: only the newest analysis; shows every flicker.&lt;br&gt;• &lt;b&gt;Short (0.25 s)&lt;/b&gt;, &lt;b&gt;Medium (1 s)&lt;/b&gt;, &lt;b&gt;Long (4 s)&lt;/b&gt;: a running average that forgets older sound with this time constant. Medium is the default.&lt;br&gt;• &lt;b&gt;Last 8 frame(s)&lt;/b&gt;, &lt;b&gt;Last 32 frame(s)&lt;/b&gt;: the plain mean of the last 8 or 32 analyses.&lt;br&gt;• &lt;b&gt;Until reset&lt;/b&gt;: the mean of everything since the start or since &lt;b&gt;Restart average&lt;/b&gt;.&lt;br&gt;&lt;br&gt;&lt;b&gt;Which one to choose&lt;/b&gt;&lt;br&gt;&lt;b&gt;Medium (1 s)&lt;/b&gt; for most work, &lt;b&gt;None&lt;/b&gt; or &lt;b&gt;Short&lt;/b&gt; to follow fast changes, &lt;b&gt;Long&lt;/b&gt; or &lt;b&gt;Until reset&lt;/b&gt; for a steady picture of noise or of a longer piece of music.&lt;br&gt;&lt;br&gt;&lt;b&gt;Good to know&lt;/b&gt;&lt;br&gt;A new analysis (frame) comes about every 43 ms at the default FFT size at 48 kHz. Changing the averaging starts the average again. The spectrogram always shows single frames, never averaged.</source>
        <translation>&lt;b&gt;これは何？&lt;/b&gt;&lt;br&gt;いくつの解析結果を平均して曲線にするかです。平均化すると表示が落ち着きます。ゆっくりした平均ほど安定しますが、反応は遅くなります。&lt;br&gt;&lt;br&gt;&lt;b&gt;選択肢&lt;/b&gt;&lt;br&gt;• &lt;b&gt;なし&lt;/b&gt;：最新の解析だけ。細かな揺れもすべて見えます。&lt;br&gt;• &lt;b&gt;短い（0.25 秒）&lt;/b&gt;、&lt;b&gt;中（1 秒）&lt;/b&gt;、&lt;b&gt;長い（4 秒）&lt;/b&gt;：この時定数で古い音を忘れていく移動平均です。既定は「中」です。&lt;br&gt;• &lt;b&gt;直近 8 フレーム&lt;/b&gt;、&lt;b&gt;直近 32 フレーム&lt;/b&gt;：直近 8 回または 32 回の解析の単純平均です。&lt;br&gt;• &lt;b&gt;リセットまで&lt;/b&gt;：開始時または &lt;b&gt;平均をやり直す&lt;/b&gt; を押してからのすべての平均です。&lt;br&gt;&lt;br&gt;&lt;b&gt;どれを選ぶか&lt;/b&gt;&lt;br&gt;ほとんどの作業には &lt;b&gt;中（1 秒）&lt;/b&gt;、速い変化を追うには &lt;b&gt;なし&lt;/b&gt; か &lt;b&gt;短い&lt;/b&gt;、ノイズや長めの音楽を安定して見るには &lt;b&gt;長い&lt;/b&gt; か &lt;b&gt;リセットまで&lt;/b&gt; を選びます。&lt;br&gt;&lt;br&gt;&lt;b&gt;知っておくと便利&lt;/b&gt;&lt;br&gt;既定の FFT サイズと 48 kHz では、新しい解析（フレーム）は約 43 ms ごとに得られます。平均化の設定を変えると平均は最初からやり直しになります。スペクトログラムは常に1フレームずつを表示し、平均しません。</translation>
    </message>
    <message>
        <source>Spectrogram</source>
        <translation>スペクトログラム</translation>
    </message>
    <message>
        <source>&lt;b&gt;What is it?&lt;/b&gt;&lt;br&gt;The &lt;b&gt;Spectrogram&lt;/b&gt; button shows or hides the spectrogram under the spectrum: a scrolling picture of the recent history of one input, with the level as colour.&lt;br&gt;&lt;br&gt;&lt;b&gt;When to use it&lt;/b&gt;&lt;br&gt;• to see when a feedback or a ringing tone starts and how long it lasts;&lt;br&gt;• to find hum and other steady tones (they draw vertical lines);&lt;br&gt;• to watch how a sound changes over time, which a single spectrum cannot show.&lt;br&gt;&lt;br&gt;&lt;b&gt;Good to know&lt;/b&gt;&lt;br&gt;The spectrogram shows every single analysis, without averaging, always at the finest (FFT) resolution, with the frequency weighting and the mic correction of its input. Choose its input with &lt;b&gt;Spectrogram input&lt;/b&gt; under &lt;b&gt;Details&lt;/b&gt;.</source>
        <translation>&lt;b&gt;これは何？&lt;/b&gt;&lt;br&gt;&lt;b&gt;スペクトログラム&lt;/b&gt; ボタンで、スペクトルの下のスペクトログラムを表示・非表示にします。1つの入力の最近の変化を、レベルを色で表したスクロールする画像で示します。&lt;br&gt;&lt;br&gt;&lt;b&gt;使う場面&lt;/b&gt;&lt;br&gt;• ハウリングや鳴きがいつ始まり、どれだけ続くかを見る&lt;br&gt;• ハムなどの持続音を探す（縦の線として現れます）&lt;br&gt;• 1つのスペクトルでは分からない、音の時間的な変化を見る&lt;br&gt;&lt;br&gt;&lt;b&gt;知っておくと便利&lt;/b&gt;&lt;br&gt;スペクトログラムは平均化せずにすべての解析を1つずつ、常に最も細かい（FFT）分解能で、その入力の周波数重み付けとマイク補正を加えて表示します。入力は &lt;b&gt;詳細&lt;/b&gt; の &lt;b&gt;スペクトログラムの入力&lt;/b&gt; で選びます。</translation>
    </message>
    <message>
        <source>How to read the spectrogram</source>
        <translation>スペクトログラムの見方</translation>
    </message>
    <message>
        <source>&lt;b&gt;How to read it&lt;/b&gt;&lt;br&gt;• &lt;b&gt;Across&lt;/b&gt;: frequency, 20 Hz to 20 kHz, as in the spectrum above.&lt;br&gt;• &lt;b&gt;Up&lt;/b&gt;: time. The newest analysis is the bottom row (&quot;now&quot;); older rows move upwards.&lt;br&gt;• &lt;b&gt;Colour&lt;/b&gt;: level, from dark (quiet) through blue, teal, violet and pink to nearly white (loud). The colour bar at the top right shows the scale in dBFS or dB SPL.&lt;br&gt;&lt;br&gt;&lt;b&gt;What you see&lt;/b&gt;&lt;br&gt;• A steady tone or hum: a vertical line.&lt;br&gt;• A sweep: a slanting line.&lt;br&gt;• A short bang or click: a horizontal stripe across many frequencies.&lt;br&gt;&lt;br&gt;&lt;b&gt;Good to know&lt;/b&gt;&lt;br&gt;The colour scale follows &lt;b&gt;Level range&lt;/b&gt;; a new range applies to the rows that come after it. Drag a rectangle, turn the wheel or double-click to zoom in frequency and in the shown part of the history. Changing the input or the frequency range clears the picture.</source>
        <translation>&lt;b&gt;見方&lt;/b&gt;&lt;br&gt;• &lt;b&gt;横軸&lt;/b&gt;：周波数（20 Hz〜20 kHz）で、上のスペクトルと同じです。&lt;br&gt;• &lt;b&gt;縦軸&lt;/b&gt;：時間です。一番下の行が最新の解析（「現在」）で、古い行は上へ移っていきます。&lt;br&gt;• &lt;b&gt;色&lt;/b&gt;：レベルです。暗い色（小さい）から青、ティール、紫、ピンクを経て白に近い色（大きい）まで変わります。右上のカラーバーに dBFS または dB SPL の目盛りが表示されます。&lt;br&gt;&lt;br&gt;&lt;b&gt;見え方&lt;/b&gt;&lt;br&gt;• 持続音やハム：縦の線&lt;br&gt;• スイープ：斜めの線&lt;br&gt;• 短い衝撃音やクリック：多くの周波数にまたがる横の帯&lt;br&gt;&lt;br&gt;&lt;b&gt;知っておくと便利&lt;/b&gt;&lt;br&gt;色の目盛りは &lt;b&gt;レベル範囲&lt;/b&gt; に従います。新しい範囲は、それ以降の行から使われます。四角形のドラッグ、ホイール、ダブルクリックで、周波数と表示する履歴の範囲を拡大・縮小できます。入力や周波数範囲を変えると画像は消去されます。</translation>
    </message>
    <message>
        <source>Window function</source>
        <translation>窓関数</translation>
    </message>
    <message>
        <source>&lt;b&gt;What is it?&lt;/b&gt;&lt;br&gt;Each analysis looks at a short piece of the signal. The window fades the ends of that piece in and out, so that a strong tone does not smear into the frequencies around it (leakage).&lt;br&gt;&lt;br&gt;&lt;b&gt;The choices&lt;/b&gt;&lt;br&gt;• &lt;b&gt;Hann (general)&lt;/b&gt;: the default, good for almost everything.&lt;br&gt;• &lt;b&gt;Blackman-Harris (low leakage)&lt;/b&gt;: for quiet components close to a loud tone.&lt;br&gt;• &lt;b&gt;Flat top (accurate tone level)&lt;/b&gt;: reads the level of a sine exactly, for example of a calibrator or of the generator; its peaks are wide.&lt;br&gt;• &lt;b&gt;Rectangular (none)&lt;/b&gt;: no fading at all; strong leakage for most signals. Only for special cases.&lt;br&gt;&lt;br&gt;&lt;b&gt;Good to know&lt;/b&gt;&lt;br&gt;Changing the window starts the average again. Windows with wider peaks (flat top) make narrow bands at low frequencies unreliable sooner: they are drawn faint.</source>
        <translation>&lt;b&gt;これは何？&lt;/b&gt;&lt;br&gt;解析のたびに、信号の短い区間を取り出して調べます。窓関数はその区間の両端をなめらかにフェードさせ、強い音の成分が周りの周波数ににじむ（漏れ、リーケージ）のを防ぎます。&lt;br&gt;&lt;br&gt;&lt;b&gt;選択肢&lt;/b&gt;&lt;br&gt;• &lt;b&gt;Hann（一般用）&lt;/b&gt;：既定です。ほとんどの用途に適しています。&lt;br&gt;• &lt;b&gt;Blackman-Harris（漏れが少ない）&lt;/b&gt;：大きな音のすぐ近くにある小さな成分を見るときに。&lt;br&gt;• &lt;b&gt;フラットトップ（正確な音のレベル）&lt;/b&gt;：サイン波のレベルを正確に読めます。校正器やシグナルジェネレーターの確認などに。ピークは幅広くなります。&lt;br&gt;• &lt;b&gt;矩形（なし）&lt;/b&gt;：フェードしません。ほとんどの信号で漏れが大きくなります。特別な場合だけに使います。&lt;br&gt;&lt;br&gt;&lt;b&gt;知っておくと便利&lt;/b&gt;&lt;br&gt;窓関数を変えると平均は最初からやり直しになります。ピークの幅が広い窓（フラットトップ）では、低域の狭いバンドが早めに信頼できなくなり、薄く描かれます。</translation>
    </message>
    <message>
        <source>Frequency weighting</source>
        <translation>周波数重み付け</translation>
    </message>
    <message>
        <source>&lt;b&gt;What is it?&lt;/b&gt;&lt;br&gt;A filter applied to the curves and the spectrogram that weighs the frequencies as a sound level meter does.&lt;br&gt;&lt;br&gt;&lt;b&gt;The choices&lt;/b&gt;&lt;br&gt;• &lt;b&gt;Z (none)&lt;/b&gt;: every frequency as measured (the default).&lt;br&gt;• &lt;b&gt;A&lt;/b&gt;: like the ear at moderate levels; low frequencies are strongly reduced (about −19 dB at 100 Hz).&lt;br&gt;• &lt;b&gt;C&lt;/b&gt;: nearly flat, only the lowest and highest frequencies are lowered a little.&lt;br&gt;&lt;br&gt;&lt;b&gt;Which one to choose&lt;/b&gt;&lt;br&gt;&lt;b&gt;Z&lt;/b&gt; for tuning a sound system and finding feedback; &lt;b&gt;A&lt;/b&gt; to see the spectrum of noise as the ear judges it; &lt;b&gt;C&lt;/b&gt; for loud music with much bass.&lt;br&gt;&lt;br&gt;&lt;b&gt;Good to know&lt;/b&gt;&lt;br&gt;A change of weighting applies at once and does not start the average again. The band tables of the report name the weighting after the unit (for example dBFS A).</source>
        <translation>&lt;b&gt;これは何？&lt;/b&gt;&lt;br&gt;騒音計と同じように周波数に重みを付けるフィルターで、曲線とスペクトログラムにかかります。&lt;br&gt;&lt;br&gt;&lt;b&gt;選択肢&lt;/b&gt;&lt;br&gt;• &lt;b&gt;Z（なし）&lt;/b&gt;：測ったままのすべての周波数（既定）。&lt;br&gt;• &lt;b&gt;A&lt;/b&gt;：中程度の音量での耳の感じ方に近く、低域を大きく下げます（100 Hz で約 −19 dB）。&lt;br&gt;• &lt;b&gt;C&lt;/b&gt;：ほぼ平坦で、最低域と最高域だけを少し下げます。&lt;br&gt;&lt;br&gt;&lt;b&gt;どれを選ぶか&lt;/b&gt;&lt;br&gt;音響システムの調整やハウリング探しには &lt;b&gt;Z&lt;/b&gt;、ノイズのスペクトルを耳の感じ方で見るには &lt;b&gt;A&lt;/b&gt;、低音の多い大音量の音楽には &lt;b&gt;C&lt;/b&gt; を選びます。&lt;br&gt;&lt;br&gt;&lt;b&gt;知っておくと便利&lt;/b&gt;&lt;br&gt;重み付けの変更はすぐに反映され、平均はやり直しになりません。レポートのバンド表では、単位の後ろに重み付けが付きます（例：dBFS A）。</translation>
    </message>
    <message>
        <source>FFT size (spectrum)</source>
        <translation>FFT サイズ（スペクトル）</translation>
    </message>
    <message>
        <source>&lt;b&gt;What is it?&lt;/b&gt;&lt;br&gt;The length of the piece of signal in each analysis: 4096, 8192, 16384 (the default), 32768 or 65536 samples. Larger sizes give finer frequency detail but react more slowly.&lt;br&gt;&lt;br&gt;&lt;b&gt;Typical values&lt;/b&gt; (at 48 kHz)&lt;br&gt;• &lt;b&gt;4096&lt;/b&gt;: lines every 11.7 Hz, 0.09 s per analysis.&lt;br&gt;• &lt;b&gt;16384&lt;/b&gt;: lines every 2.9 Hz, 0.34 s per analysis.&lt;br&gt;• &lt;b&gt;65536&lt;/b&gt;: lines every 0.73 Hz, 1.37 s per analysis.&lt;br&gt;&lt;br&gt;&lt;b&gt;Which one to choose&lt;/b&gt;&lt;br&gt;&lt;b&gt;16384&lt;/b&gt; for most work. &lt;b&gt;32768&lt;/b&gt; or &lt;b&gt;65536&lt;/b&gt; for fine bands (1/24, 1/48 octave) at low frequencies and for room modes; &lt;b&gt;4096&lt;/b&gt; or &lt;b&gt;8192&lt;/b&gt; to follow fast changes.&lt;br&gt;&lt;br&gt;&lt;b&gt;Good to know&lt;/b&gt;&lt;br&gt;Changing the FFT size starts the average again. Bands that are too narrow for the chosen size are drawn faint.</source>
        <translation>&lt;b&gt;これは何？&lt;/b&gt;&lt;br&gt;1回の解析で使う信号の長さで、4096、8192、16384（既定）、32768、65536 サンプルから選びます。大きいほど周波数は細かくなりますが、反応は遅くなります。&lt;br&gt;&lt;br&gt;&lt;b&gt;目安の値&lt;/b&gt;（48 kHz の場合）&lt;br&gt;• &lt;b&gt;4096&lt;/b&gt;：11.7 Hz ごとのライン、1回の解析は 0.09 秒分。&lt;br&gt;• &lt;b&gt;16384&lt;/b&gt;：2.9 Hz ごとのライン、1回の解析は 0.34 秒分。&lt;br&gt;• &lt;b&gt;65536&lt;/b&gt;：0.73 Hz ごとのライン、1回の解析は 1.37 秒分。&lt;br&gt;&lt;br&gt;&lt;b&gt;どれを選ぶか&lt;/b&gt;&lt;br&gt;ほとんどの作業には &lt;b&gt;16384&lt;/b&gt;。低域の細かいバンド（1/24、1/48 オクターブ）やルームモードには &lt;b&gt;32768&lt;/b&gt; か &lt;b&gt;65536&lt;/b&gt;、速い変化を追うには &lt;b&gt;4096&lt;/b&gt; か &lt;b&gt;8192&lt;/b&gt; を選びます。&lt;br&gt;&lt;br&gt;&lt;b&gt;知っておくと便利&lt;/b&gt;&lt;br&gt;FFT サイズを変えると平均は最初からやり直しになります。選んだサイズに対して狭すぎるバンドは薄く描かれます。</translation>
    </message>
    <message>
        <source>Level range</source>
        <translation>レベル範囲</translation>
    </message>
    <message>
        <source>&lt;b&gt;What is it?&lt;/b&gt;&lt;br&gt;The lowest level shown at the bottom of the graph. The top is always 0 dBFS.&lt;br&gt;&lt;br&gt;&lt;b&gt;Which one to choose&lt;/b&gt;&lt;br&gt;• &lt;b&gt;−100 dB&lt;/b&gt;: the usual choice.&lt;br&gt;• &lt;b&gt;−80 / −60 dB&lt;/b&gt;: zooms in on loud signals.&lt;br&gt;• &lt;b&gt;−120 / −140 dB&lt;/b&gt;: shows very quiet sounds, e.g. the noise floor of the equipment.</source>
        <translation>&lt;b&gt;これは何？&lt;/b&gt;&lt;br&gt;グラフの一番下に表示する最も低いレベルです。上端は常に 0 dBFS です。&lt;br&gt;&lt;br&gt;&lt;b&gt;どれを選ぶか&lt;/b&gt;&lt;br&gt;• &lt;b&gt;−100 dB&lt;/b&gt;：ふつうはこれを選びます。&lt;br&gt;• &lt;b&gt;−80 / −60 dB&lt;/b&gt;：大きな信号を拡大して見ます。&lt;br&gt;• &lt;b&gt;−120 / −140 dB&lt;/b&gt;：機器のノイズフロアなど、とても小さな音を表示します。</translation>
    </message>
    <message>
        <source>Smoothing</source>
        <translation>スムージング</translation>
    </message>
    <message>
        <source>&lt;b&gt;What is it?&lt;/b&gt;&lt;br&gt;Each point of the transfer-function curves is averaged over a band of frequencies around it: 1/3, 1/6, 1/12 (the default), 1/24 or 1/48 octave wide.&lt;br&gt;&lt;br&gt;&lt;b&gt;Which one to choose&lt;/b&gt;&lt;br&gt;• &lt;b&gt;1/3 or 1/6 octave&lt;/b&gt;: calm curves that show the overall tonal balance; good for EQ decisions.&lt;br&gt;• &lt;b&gt;1/12 octave&lt;/b&gt;: the usual view.&lt;br&gt;• &lt;b&gt;1/24 or 1/48 octave&lt;/b&gt;: fine detail such as narrow peaks and dips, room modes or comb filtering.&lt;br&gt;&lt;br&gt;&lt;b&gt;Good to know&lt;/b&gt;&lt;br&gt;Smoothing only changes the display: it does not start the average again, and captured traces keep their full resolution. Stored traces are always drawn with the smoothing chosen now.</source>
        <translation>&lt;b&gt;これは何？&lt;/b&gt;&lt;br&gt;伝達関数の曲線の各点を、その周りの周波数帯で平均します。幅は 1/3、1/6、1/12（既定）、1/24、1/48 オクターブから選びます。&lt;br&gt;&lt;br&gt;&lt;b&gt;どれを選ぶか&lt;/b&gt;&lt;br&gt;• &lt;b&gt;1/3 または 1/6 オクターブ&lt;/b&gt;：曲線が落ち着き、全体の音のバランスが分かります。EQ の判断に向いています。&lt;br&gt;• &lt;b&gt;1/12 オクターブ&lt;/b&gt;：ふつうの表示です。&lt;br&gt;• &lt;b&gt;1/24 または 1/48 オクターブ&lt;/b&gt;：狭いピークやディップ、ルームモード、コムフィルターなどの細部を見ます。&lt;br&gt;&lt;br&gt;&lt;b&gt;知っておくと便利&lt;/b&gt;&lt;br&gt;スムージングは表示だけを変えます。平均はやり直しにならず、キャプチャしたトレースは元の細かさのまま保存されます。保存したトレースは常にいま選んでいるスムージングで描かれます。</translation>
    </message>
    <message>
        <source>Averaging (transfer function)</source>
        <translation>平均化（伝達関数）</translation>
    </message>
    <message>
        <source>&lt;b&gt;What is it?&lt;/b&gt;&lt;br&gt;How many analyses are averaged into the transfer function. A longer average gives steadier curves and a better coherence where there is noise, but reacts later to changes.&lt;br&gt;&lt;br&gt;&lt;b&gt;The choices&lt;/b&gt;&lt;br&gt;• &lt;b&gt;None&lt;/b&gt;: only the newest analysis.&lt;br&gt;• &lt;b&gt;Short (0.25 s)&lt;/b&gt;, &lt;b&gt;Medium (1 s)&lt;/b&gt;, &lt;b&gt;Long (4 s)&lt;/b&gt;: a running average with this time constant. Medium is the default.&lt;br&gt;• &lt;b&gt;Last 8 frame(s)&lt;/b&gt;, &lt;b&gt;Last 32 frame(s)&lt;/b&gt;: the plain mean of the last 8 or 32 analyses.&lt;br&gt;• &lt;b&gt;Until reset&lt;/b&gt;: everything since the start or since &lt;b&gt;Restart average&lt;/b&gt;.&lt;br&gt;&lt;br&gt;&lt;b&gt;Which one to choose&lt;/b&gt;&lt;br&gt;&lt;b&gt;Medium (1 s)&lt;/b&gt; with pink noise. With music as the signal, or in a noisy place, a longer average (&lt;b&gt;Long&lt;/b&gt; or &lt;b&gt;Until reset&lt;/b&gt;) gives cleaner curves.&lt;br&gt;&lt;br&gt;&lt;b&gt;Good to know&lt;/b&gt;&lt;br&gt;Changing the averaging starts the averages again but keeps the delays found. &lt;b&gt;Restart average&lt;/b&gt; is shown for the &lt;b&gt;Last … frame(s)&lt;/b&gt; and &lt;b&gt;Until reset&lt;/b&gt; choices.</source>
        <translation>&lt;b&gt;これは何？&lt;/b&gt;&lt;br&gt;いくつの解析結果を平均して伝達関数にするかです。平均が長いほど曲線は安定し、ノイズのある場所でもコヒーレンスがよくなりますが、変化への反応は遅くなります。&lt;br&gt;&lt;br&gt;&lt;b&gt;選択肢&lt;/b&gt;&lt;br&gt;• &lt;b&gt;なし&lt;/b&gt;：最新の解析だけ。&lt;br&gt;• &lt;b&gt;短い（0.25 秒）&lt;/b&gt;、&lt;b&gt;中（1 秒）&lt;/b&gt;、&lt;b&gt;長い（4 秒）&lt;/b&gt;：この時定数の移動平均です。既定は「中」です。&lt;br&gt;• &lt;b&gt;直近 8 フレーム&lt;/b&gt;、&lt;b&gt;直近 32 フレーム&lt;/b&gt;：直近 8 回または 32 回の解析の単純平均です。&lt;br&gt;• &lt;b&gt;リセットまで&lt;/b&gt;：開始時または &lt;b&gt;平均をやり直す&lt;/b&gt; を押してからのすべての平均です。&lt;br&gt;&lt;br&gt;&lt;b&gt;どれを選ぶか&lt;/b&gt;&lt;br&gt;ピンクノイズなら &lt;b&gt;中（1 秒）&lt;/b&gt;。音楽を信号にするときや騒がしい場所では、長めの平均（&lt;b&gt;長い&lt;/b&gt; または &lt;b&gt;リセットまで&lt;/b&gt;）のほうがきれいな曲線になります。&lt;br&gt;&lt;br&gt;&lt;b&gt;知っておくと便利&lt;/b&gt;&lt;br&gt;平均化の設定を変えると平均はやり直しになりますが、見つかったディレイはそのまま残ります。&lt;b&gt;平均をやり直す&lt;/b&gt; は、&lt;b&gt;直近 … フレーム&lt;/b&gt; と &lt;b&gt;リセットまで&lt;/b&gt; を選んだときに表示されます。</translation>
    </message>
    <message>
        <source>Delay</source>
        <translation>ディレイ</translation>
    </message>
    <message>
        <source>&lt;b&gt;What is it?&lt;/b&gt;&lt;br&gt;The time the sound needs from the reference signal to the mic: the travel time through the air (about 2.9 ms per metre) plus any delay in the sound system. The reference is delayed by this much so that both line up; only then is the transfer function right.&lt;br&gt;&lt;br&gt;&lt;b&gt;How to read it&lt;/b&gt;&lt;br&gt;• A time in ms: the delay in force. With several mics the chip lists each one with its name.&lt;br&gt;• &lt;b&gt;—&lt;/b&gt;: no delay found yet. The first delay is found a few seconds after the start, once enough signal has arrived.&lt;br&gt;• &lt;b&gt;not found&lt;/b&gt;: &lt;b&gt;Find delay&lt;/b&gt; found no clear arrival; the previous delay stays.&lt;br&gt;• &lt;b&gt;reflection +6 dB&lt;/b&gt; after the time: a reflection arrives that much stronger than the direct sound (the direct path is shadowed or the loudspeaker points away). The delay is still that of the direct sound, which arrives first; aligning on the reflection would be wrong.&lt;br&gt;&lt;br&gt;&lt;b&gt;Good to know&lt;/b&gt;&lt;br&gt;With &lt;b&gt;Auto&lt;/b&gt; on, the delay is followed when it changes, for example when the mic is moved. Delays up to about 1.37 s (at 48 kHz) can be found. A wrong delay shows as a low coherence and a phase that turns faster and faster with frequency.</source>
        <translation>&lt;b&gt;これは何？&lt;/b&gt;&lt;br&gt;音がリファレンス信号からマイクに届くまでの時間です。空気中を伝わる時間（1 m あたり約 2.9 ms）に、音響システム内のディレイが加わります。リファレンスをこの時間だけ遅らせて両者の時間をそろえます。そろって初めて伝達関数は正しくなります。&lt;br&gt;&lt;br&gt;&lt;b&gt;見方&lt;/b&gt;&lt;br&gt;• ms 単位の時間：いま使われているディレイです。マイクが複数あるときは名前とともに並びます。&lt;br&gt;• &lt;b&gt;—&lt;/b&gt;：まだディレイが見つかっていません。最初のディレイは、十分な信号が届いた開始数秒後に見つかります。&lt;br&gt;• &lt;b&gt;未検出&lt;/b&gt;：&lt;b&gt;ディレイを検出&lt;/b&gt; ではっきりした到達が見つかりませんでした。それまでのディレイがそのまま使われます。&lt;br&gt;• 時間の後の &lt;b&gt;反射 +6 dB&lt;/b&gt;：直接音よりその分だけ強い反射が届いています（直接音の経路が遮られているか、スピーカーが別の方向を向いています）。ディレイは先に届く直接音のもののままです。反射に合わせると誤った調整になります。&lt;br&gt;&lt;br&gt;&lt;b&gt;知っておくと便利&lt;/b&gt;&lt;br&gt;&lt;b&gt;自動&lt;/b&gt; がオンなら、マイクを動かしたときなどディレイが変わっても追従します。48 kHz では約 1.37 秒までのディレイを検出できます。ディレイが間違っていると、コヒーレンスが低くなり、位相が周波数とともにどんどん速く回ります。</translation>
    </message>
    <message>
        <source>Capture</source>
        <translation>キャプチャ</translation>
    </message>
    <message>
        <source>&lt;b&gt;What does it do?&lt;/b&gt;&lt;br&gt;&lt;b&gt;＋ Capture&lt;/b&gt; keeps the present transfer function of every shown mic as a trace: named after the input and the time of day, with the next free colour. The trace appears in the list of traces and in the graphs, so that later measurements can be compared with it.&lt;br&gt;&lt;br&gt;&lt;b&gt;When to use it&lt;/b&gt;&lt;br&gt;• before and after a change of EQ, delay or loudspeaker position;&lt;br&gt;• at several mic positions, to compare them or to average them later with &lt;b&gt;Average / difference…&lt;/b&gt;.&lt;br&gt;&lt;br&gt;&lt;b&gt;Good to know&lt;/b&gt;&lt;br&gt;The trace is saved in the data folder at once; the measurement and its average go on. Hidden mics are not captured. When nothing has been measured yet, Orvane says so: start the measurement and the signal generator first.</source>
        <translation>&lt;b&gt;何をするか&lt;/b&gt;&lt;br&gt;&lt;b&gt;＋ キャプチャ&lt;/b&gt; は、表示中の各マイクの現在の伝達関数をトレースとして残します。名前は入力名と時刻になり、空いている次の色が付きます。トレースはトレースの一覧とグラフに表示され、あとの測定と比べられます。&lt;br&gt;&lt;br&gt;&lt;b&gt;使う場面&lt;/b&gt;&lt;br&gt;• EQ、ディレイ、スピーカーの位置を変える前と後&lt;br&gt;• 複数のマイク位置で測り、比べたり、あとで &lt;b&gt;平均／差…&lt;/b&gt; で平均したりするとき&lt;br&gt;&lt;br&gt;&lt;b&gt;知っておくと便利&lt;/b&gt;&lt;br&gt;トレースはすぐにデータフォルダーに保存され、測定と平均はそのまま続きます。非表示のマイクはキャプチャされません。まだ何も測定していないときはその旨が表示されます。先に測定とシグナルジェネレーターを始めてください。</translation>
    </message>
    <message>
        <source>FFT size (transfer function)</source>
        <translation>FFT サイズ（伝達関数）</translation>
    </message>
    <message>
        <source>&lt;b&gt;What is it?&lt;/b&gt;&lt;br&gt;The length of the piece of signal in each analysis: 8192, 16384 (the default), 32768 or 65536 samples. A larger size gives finer frequency detail, above all at low frequencies, but each analysis covers a longer time and the display reacts more slowly.&lt;br&gt;&lt;br&gt;&lt;b&gt;Typical values&lt;/b&gt; (at 48 kHz)&lt;br&gt;• &lt;b&gt;8192&lt;/b&gt;: 5.9 Hz steps, 0.17 s per analysis.&lt;br&gt;• &lt;b&gt;16384&lt;/b&gt;: 2.9 Hz steps, 0.34 s per analysis.&lt;br&gt;• &lt;b&gt;65536&lt;/b&gt;: 0.73 Hz steps, 1.37 s per analysis.&lt;br&gt;&lt;br&gt;&lt;b&gt;Good to know&lt;/b&gt;&lt;br&gt;Changing the FFT size starts the averages again; the delays found stay. The live impulse response cannot be longer than the FFT size (8192 samples are about 0.17 s at 48 kHz).</source>
        <translation>&lt;b&gt;これは何？&lt;/b&gt;&lt;br&gt;1回の解析で使う信号の長さで、8192、16384（既定）、32768、65536 サンプルから選びます。大きいほど周波数は細かくなり、特に低域でよく分かりますが、1回の解析が長い時間にわたるため表示の反応は遅くなります。&lt;br&gt;&lt;br&gt;&lt;b&gt;目安の値&lt;/b&gt;（48 kHz の場合）&lt;br&gt;• &lt;b&gt;8192&lt;/b&gt;：5.9 Hz 刻み、1回の解析は 0.17 秒分。&lt;br&gt;• &lt;b&gt;16384&lt;/b&gt;：2.9 Hz 刻み、1回の解析は 0.34 秒分。&lt;br&gt;• &lt;b&gt;65536&lt;/b&gt;：0.73 Hz 刻み、1回の解析は 1.37 秒分。&lt;br&gt;&lt;br&gt;&lt;b&gt;知っておくと便利&lt;/b&gt;&lt;br&gt;FFT サイズを変えると平均はやり直しになりますが、見つかったディレイはそのまま残ります。リアルタイムのインパルス応答は FFT サイズより長くはなりません（48 kHz で 8192 サンプルは約 0.17 秒）。</translation>
    </message>
    <message>
        <source>How to read the magnitude graph</source>
        <translation>振幅グラフの見方</translation>
    </message>
    <message>
        <source>&lt;b&gt;How to read it&lt;/b&gt;&lt;br&gt;The level of the mic relative to the reference signal at each frequency, in dB. Peaks are frequencies that come out too loud, dips those that come out too quiet. The height of the whole curve depends on the gains and levels; its shape is what matters.&lt;br&gt;&lt;br&gt;&lt;b&gt;Good to know&lt;/b&gt;&lt;br&gt;• Where the coherence is below 50 %, the curve is drawn faint: the value there is not reliable.&lt;br&gt;• With &lt;b&gt;Coherence on magnitude&lt;/b&gt;, the coherence is drawn dashed on the right-hand axis (0–100 %).&lt;br&gt;• Stored traces are drawn thinner and fainter behind the live curves.&lt;br&gt;• The mic correction of a registered microphone is already applied.&lt;br&gt;&lt;br&gt;&lt;b&gt;How to use it&lt;/b&gt;&lt;br&gt;Point at the graph: the read-out above shows the frequency and, for each mic, the magnitude, phase and coherence there. Drag a rectangle to zoom, turn the wheel, double-click to see everything; the fit button fits the level axis to the curves shown. &lt;b&gt;Magnitude range&lt;/b&gt; sets the range (±15, ±30 or ±60 dB).</source>
        <translation>&lt;b&gt;見方&lt;/b&gt;&lt;br&gt;各周波数での、リファレンス信号に対するマイクのレベルを dB で示します。ピークは大きく出すぎている周波数、ディップは小さすぎる周波数です。曲線全体の高さはゲインやレベルで変わります。大事なのは形です。&lt;br&gt;&lt;br&gt;&lt;b&gt;知っておくと便利&lt;/b&gt;&lt;br&gt;• コヒーレンスが 50 % 未満のところは曲線が薄く描かれます。そこでの値は信頼できません。&lt;br&gt;• &lt;b&gt;振幅にコヒーレンス&lt;/b&gt; をオンにすると、コヒーレンスが右側の軸（0〜100 %）に破線で描かれます。&lt;br&gt;• 保存したトレースは、リアルタイムの曲線の後ろに細く薄く描かれます。&lt;br&gt;• 登録したマイクの補正はすでに加えられています。&lt;br&gt;&lt;br&gt;&lt;b&gt;使い方&lt;/b&gt;&lt;br&gt;グラフにマウスを重ねると、上の表示欄にその周波数と、各マイクの振幅・位相・コヒーレンスが表示されます。四角形のドラッグで拡大、ホイールで拡大・縮小、ダブルクリックで全体表示です。フィットボタンは縦軸を表示中の曲線に合わせます。&lt;b&gt;振幅の範囲&lt;/b&gt; で範囲（±15、±30、±60 dB）を選びます。</translation>
    </message>
    <message>
        <source>How to read the phase graph</source>
        <translation>位相グラフの見方</translation>
    </message>
    <message>
        <source>&lt;b&gt;How to read it&lt;/b&gt;&lt;br&gt;The phase of the mic relative to the reference signal at each frequency, from −180° to +180°, with grid lines every 90°. When the phase passes −180° it continues at +180° (no line is drawn across the jump).&lt;br&gt;&lt;br&gt;&lt;b&gt;Good to know&lt;/b&gt;&lt;br&gt;• With the right delay, a well-behaved loudspeaker gives a phase that changes slowly with frequency.&lt;br&gt;• A phase that turns faster and faster towards the highs means that the delay is not right, or that a later arrival dominates.&lt;br&gt;• Where two loudspeakers or two drivers overlap, their phases should be close, or they cancel each other.&lt;br&gt;• Where the coherence is below 50 %, the curve is drawn faint.&lt;br&gt;&lt;br&gt;&lt;b&gt;How to use it&lt;/b&gt;&lt;br&gt;Switch the graph on or off with &lt;b&gt;Phase&lt;/b&gt; in &lt;b&gt;Details&lt;/b&gt;. Point at it to read the values in the read-out above the graphs.</source>
        <translation>&lt;b&gt;見方&lt;/b&gt;&lt;br&gt;各周波数での、リファレンス信号に対するマイクの位相を −180°〜+180° で示します。目盛り線は 90° ごとです。位相が −180° を超えると +180° から続きます（その跳びには線を引きません）。&lt;br&gt;&lt;br&gt;&lt;b&gt;知っておくと便利&lt;/b&gt;&lt;br&gt;• ディレイが正しければ、素直なスピーカーの位相は周波数とともにゆっくり変わります。&lt;br&gt;• 高域に向かって位相がどんどん速く回るときは、ディレイが合っていないか、遅れて届く音が支配的です。&lt;br&gt;• 2台のスピーカーや2つのユニットが重なる帯域では、位相が近くないと互いに打ち消し合います。&lt;br&gt;• コヒーレンスが 50 % 未満のところは曲線が薄く描かれます。&lt;br&gt;&lt;br&gt;&lt;b&gt;使い方&lt;/b&gt;&lt;br&gt;&lt;b&gt;詳細&lt;/b&gt; の &lt;b&gt;位相&lt;/b&gt; でグラフを表示・非表示にします。マウスを重ねると、グラフの上の表示欄で値を読めます。</translation>
    </message>
    <message>
        <source>How to read the coherence graph</source>
        <translation>コヒーレンスグラフの見方</translation>
    </message>
    <message>
        <source>&lt;b&gt;How to read it&lt;/b&gt;&lt;br&gt;How much of what the mic hears is explained by the reference signal, at each frequency, from 0 to 100 %. Near 100 % the magnitude and phase are reliable; below 50 % they are drawn faint.&lt;br&gt;&lt;br&gt;&lt;b&gt;Why it drops&lt;/b&gt;&lt;br&gt;• background noise, or a signal that is too quiet;&lt;br&gt;• reverberation and late reflections;&lt;br&gt;• no signal at those frequencies (for example above the range of a subwoofer);&lt;br&gt;• a wrong delay.&lt;br&gt;&lt;br&gt;&lt;b&gt;How to improve it&lt;/b&gt;&lt;br&gt;Raise the generator level, use a longer averaging, check the delay, or move the mic closer to the loudspeaker. When the coherence is very low across the range, the message bar warns that the graphs are not reliable.</source>
        <translation>&lt;b&gt;見方&lt;/b&gt;&lt;br&gt;マイクが聞いた音のうち、リファレンス信号で説明できる割合を、周波数ごとに 0〜100 % で示します。100 % に近ければ振幅と位相は信頼でき、50 % 未満では薄く描かれます。&lt;br&gt;&lt;br&gt;&lt;b&gt;下がる理由&lt;/b&gt;&lt;br&gt;• 暗騒音、または小さすぎる信号&lt;br&gt;• 残響や遅れて届く反射&lt;br&gt;• その周波数に信号がない（たとえばサブウーファーの帯域より上）&lt;br&gt;• ディレイの誤り&lt;br&gt;&lt;br&gt;&lt;b&gt;よくする方法&lt;/b&gt;&lt;br&gt;シグナルジェネレーターのレベルを上げる、平均を長くする、ディレイを確認する、マイクをスピーカーに近づける、といった方法があります。帯域全体でコヒーレンスが非常に低いときは、メッセージバーにグラフが信頼できないという警告が出ます。</translation>
    </message>
    <message>
        <source>Signal generator</source>
        <translation>シグナルジェネレーター</translation>
    </message>
    <message>
        <source>&lt;b&gt;What is it?&lt;/b&gt;&lt;br&gt;The strip at the top of the window plays a test signal on chosen outputs of the interface: pink noise, white noise or a sine wave, at the level you set.&lt;br&gt;&lt;br&gt;&lt;b&gt;How to use it&lt;/b&gt;&lt;br&gt;1. Start the measurement (&lt;b&gt;▶ Measure&lt;/b&gt;): the generator works only while measuring.&lt;br&gt;2. Choose the signal and the outputs (&lt;b&gt;Output to&lt;/b&gt;).&lt;br&gt;3. Turn the amplifier down, set a low level and press &lt;b&gt;▶ Generate&lt;/b&gt;.&lt;br&gt;4. Raise the level until the sound is well above the background noise. &lt;b&gt;■ Stop&lt;/b&gt; ends the signal.&lt;br&gt;&lt;br&gt;&lt;b&gt;Good to know&lt;/b&gt;&lt;br&gt;For the transfer function play the signal both to the loudspeaker and to the output wired back to the reference input. Before the level goes above −12 dBFS for the first time, Orvane asks once. When no output device is chosen, the outputs button reads &quot;No output&quot;.</source>
        <translation>&lt;b&gt;これは何？&lt;/b&gt;&lt;br&gt;ウィンドウ上部の帯で、インターフェースの選んだ出力にテスト信号を出します。ピンクノイズ、ホワイトノイズ、サイン波を、設定したレベルで出力します。&lt;br&gt;&lt;br&gt;&lt;b&gt;使い方&lt;/b&gt;&lt;br&gt;1. 測定を始めます（&lt;b&gt;▶ 測定&lt;/b&gt;）。シグナルジェネレーターは測定中だけ使えます。&lt;br&gt;2. 信号と出力（&lt;b&gt;出力先&lt;/b&gt;）を選びます。&lt;br&gt;3. アンプを絞り、レベルを低くしてから &lt;b&gt;▶ 発生&lt;/b&gt; を押します。&lt;br&gt;4. 音が暗騒音より十分大きくなるまでレベルを上げます。&lt;b&gt;■ 停止&lt;/b&gt; で信号を止めます。&lt;br&gt;&lt;br&gt;&lt;b&gt;知っておくと便利&lt;/b&gt;&lt;br&gt;伝達関数では、スピーカーと、リファレンス入力に戻している出力の両方に信号を出してください。レベルが初めて −12 dBFS を超える前に、Orvane が一度だけ確認します。出力デバイスが選ばれていないときは、出力ボタンに「出力なし」と表示されます。</translation>
    </message>
    <message>
        <source>Signal</source>
        <translation>信号</translation>
    </message>
    <message>
        <source>&lt;b&gt;The choices&lt;/b&gt;&lt;br&gt;• &lt;b&gt;Pink noise&lt;/b&gt;: equal energy in every octave. The usual signal for measuring loudspeakers and rooms; it sounds balanced and looks flat in octave bands.&lt;br&gt;• &lt;b&gt;White noise&lt;/b&gt;: equal energy at every frequency. It sounds brighter and puts much more energy into the high frequencies.&lt;br&gt;• &lt;b&gt;Sine wave&lt;/b&gt;: a single tone; its &lt;b&gt;Frequency&lt;/b&gt; box appears beside the list. For checking one frequency, a rattle, or a level.&lt;br&gt;&lt;br&gt;&lt;b&gt;Good to know&lt;/b&gt;&lt;br&gt;Each signal has its own highest level: −10 dBFS for pink noise, −2 dBFS for white noise and 0 dBFS for the sine, so that the noise peaks stay below full scale. Switching to a signal with a lower maximum lowers the level at once.</source>
        <translation>&lt;b&gt;選択肢&lt;/b&gt;&lt;br&gt;• &lt;b&gt;ピンクノイズ&lt;/b&gt;：どのオクターブにも同じエネルギーがあります。スピーカーや部屋の測定に使うふつうの信号で、バランスよく聞こえ、オクターブバンドでは平らに見えます。&lt;br&gt;• &lt;b&gt;ホワイトノイズ&lt;/b&gt;：どの周波数にも同じエネルギーがあります。明るく聞こえ、高域にずっと多くのエネルギーが入ります。&lt;br&gt;• &lt;b&gt;サイン波&lt;/b&gt;：単一の音です。一覧の横に &lt;b&gt;周波数&lt;/b&gt; 欄が現れます。特定の周波数、びびり音、レベルの確認に使います。&lt;br&gt;&lt;br&gt;&lt;b&gt;知っておくと便利&lt;/b&gt;&lt;br&gt;ノイズのピークがフルスケールを超えないよう、信号ごとに最大レベルがあります。ピンクノイズは −10 dBFS、ホワイトノイズは −2 dBFS、サイン波は 0 dBFS です。最大レベルの低い信号に切り替えると、レベルはすぐに下がります。</translation>
    </message>
    <message>
        <source>Output level</source>
        <translation>出力レベル</translation>
    </message>
    <message>
        <source>&lt;b&gt;What is it?&lt;/b&gt;&lt;br&gt;The level of the test signal, from −60 to 0 dBFS (the start value is −40 dBFS). 0 dBFS is the loudest the interface can play; the levels are RMS values referred to a full-scale sine.&lt;br&gt;&lt;br&gt;&lt;b&gt;How to use it&lt;/b&gt;&lt;br&gt;Turn the amplifier down first, start low and raise the level step by step. For a transfer function or an impulse response the sound should be well above the background noise (20 dB or more is good), with the input peaks between −20 and −6 dBFS.&lt;br&gt;&lt;br&gt;&lt;b&gt;Good to know&lt;/b&gt;&lt;br&gt;The first time you raise the level above −12 dBFS, Orvane asks whether you really want to (&lt;b&gt;Loud output&lt;/b&gt;); the level stays at −12 dBFS unless you answer &lt;b&gt;Yes&lt;/b&gt;. The highest level depends on the signal: −10 dBFS for pink noise, −2 dBFS for white noise, 0 dBFS for the sine.</source>
        <translation>&lt;b&gt;これは何？&lt;/b&gt;&lt;br&gt;テスト信号のレベルで、−60〜0 dBFS の範囲です（初期値は −40 dBFS）。0 dBFS はインターフェースが出せる最大です。レベルはフルスケールのサイン波を基準にした RMS 値です。&lt;br&gt;&lt;br&gt;&lt;b&gt;使い方&lt;/b&gt;&lt;br&gt;まずアンプを絞り、低いレベルから少しずつ上げてください。伝達関数やインパルス応答では、音が暗騒音より十分大きく（20 dB 以上が目安）、入力のピークが −20〜−6 dBFS に収まるようにします。&lt;br&gt;&lt;br&gt;&lt;b&gt;知っておくと便利&lt;/b&gt;&lt;br&gt;初めてレベルを −12 dBFS より上げようとすると、Orvane が本当に上げるか確認します（&lt;b&gt;大音量の出力&lt;/b&gt;）。&lt;b&gt;はい&lt;/b&gt; と答えない限り、レベルは −12 dBFS のままです。最大レベルは信号によって異なり、ピンクノイズは −10 dBFS、ホワイトノイズは −2 dBFS、サイン波は 0 dBFS です。</translation>
    </message>
    <message>
        <source>Microphones: why register them?</source>
        <translation>マイク：登録する理由</translation>
    </message>
    <message>
        <source>&lt;b&gt;What is it?&lt;/b&gt;&lt;br&gt;No microphone is perfectly flat. When a microphone is registered here with its frequency response and assigned to an input, Orvane corrects every measurement of that input with it: the response of the mic is taken out of the spectrum, the transfer function and the octave bands of the sound level screen.&lt;br&gt;&lt;br&gt;&lt;b&gt;Good to know&lt;/b&gt;&lt;br&gt;• The &lt;b&gt;sensitivity&lt;/b&gt; lets &lt;b&gt;SPL calibration&lt;/b&gt; calculate the level without a calibrator (a guide).&lt;br&gt;• The name of the mic and how its response was made are shown on the input cards and in reports.&lt;br&gt;• Orvane can remind you to calibrate again after a time (&lt;b&gt;Suggest calibrating again&lt;/b&gt;).&lt;br&gt;&lt;br&gt;&lt;b&gt;How to use it&lt;/b&gt;&lt;br&gt;1. &lt;b&gt;＋ New microphone&lt;/b&gt;, then enter the maker and model.&lt;br&gt;2. Give it a response: &lt;b&gt;Read calibration file…&lt;/b&gt; (best), &lt;b&gt;Trace the data sheet graph / edit…&lt;/b&gt; or &lt;b&gt;Make the response from these specifications&lt;/b&gt; (rough).&lt;br&gt;3. &lt;b&gt;Save&lt;/b&gt;.&lt;br&gt;4. In &lt;b&gt;I/O setup&lt;/b&gt;, choose the microphone for its input in the &lt;b&gt;Microphone&lt;/b&gt; column.</source>
        <translation>&lt;b&gt;これは何？&lt;/b&gt;&lt;br&gt;完全に平坦なマイクはありません。ここでマイクを周波数特性とともに登録して入力に割り当てると、Orvane はその入力のすべての測定を補正します。スペクトル、伝達関数、音圧レベルの画面のオクターブバンドから、マイクの特性が取り除かれます。&lt;br&gt;&lt;br&gt;&lt;b&gt;知っておくと便利&lt;/b&gt;&lt;br&gt;• &lt;b&gt;感度&lt;/b&gt; があれば、&lt;b&gt;SPL 校正&lt;/b&gt; で校正器なしにレベルを計算できます（目安）。&lt;br&gt;• マイクの名前と特性の作成方法は、入力カードとレポートに表示されます。&lt;br&gt;• 一定期間が過ぎると再校正を案内させることができます（&lt;b&gt;再校正の案内&lt;/b&gt;）。&lt;br&gt;&lt;br&gt;&lt;b&gt;使い方&lt;/b&gt;&lt;br&gt;1. &lt;b&gt;＋  新しいマイク&lt;/b&gt; を押し、メーカーと型番を入力します。&lt;br&gt;2. 特性を与えます：&lt;b&gt;校正ファイルを読み込む…&lt;/b&gt;（最適）、&lt;b&gt;データシートのグラフをトレース／編集…&lt;/b&gt;、または &lt;b&gt;この仕様から特性を作成&lt;/b&gt;（概算）。&lt;br&gt;3. &lt;b&gt;保存&lt;/b&gt; を押します。&lt;br&gt;4. &lt;b&gt;I/O設定&lt;/b&gt; の &lt;b&gt;マイク&lt;/b&gt; 列で、その入力のマイクを選びます。</translation>
    </message>
    <message>
        <source>Specifications: when there is no graph</source>
        <translation>仕様：グラフがないとき</translation>
    </message>
    <message>
        <source>&lt;b&gt;What is it?&lt;/b&gt;&lt;br&gt;The few numbers that a data sheet states, for a microphone without a calibration file or a response graph: &lt;b&gt;Type&lt;/b&gt;, &lt;b&gt;Polar pattern&lt;/b&gt;, &lt;b&gt;Frequency range&lt;/b&gt; (for example 50 – 15000 Hz), &lt;b&gt;Tolerance&lt;/b&gt; (± dB), &lt;b&gt;Sensitivity&lt;/b&gt; and &lt;b&gt;Rise in the highs&lt;/b&gt; (dB at a frequency).&lt;br&gt;&lt;br&gt;&lt;b&gt;How to use it&lt;/b&gt;&lt;br&gt;Enter at least one end of the frequency range, then press &lt;b&gt;Make the response from these specifications&lt;/b&gt;. Orvane makes a rough curve that falls off below and above the range (by the tolerance at its ends; 3 dB when no tolerance is given) and has a gentle bump for the rise in the highs.&lt;br&gt;&lt;br&gt;&lt;b&gt;Good to know&lt;/b&gt;&lt;br&gt;Such a response is only a rough guide (&quot;From the specifications (rough)&quot;): better than no correction, but far from a real calibration. Type and polar pattern are kept for your information; the sensitivity is used by the SPL calibration.</source>
        <translation>&lt;b&gt;これは何？&lt;/b&gt;&lt;br&gt;校正ファイルも特性グラフもないマイクのために、データシートに書かれたいくつかの数値を入力します。&lt;b&gt;種類&lt;/b&gt;、&lt;b&gt;指向性&lt;/b&gt;、&lt;b&gt;周波数範囲&lt;/b&gt;（例：50 – 15000 Hz）、&lt;b&gt;許容差&lt;/b&gt;（± dB）、&lt;b&gt;感度&lt;/b&gt;、&lt;b&gt;高域の持ち上がり&lt;/b&gt;（ある周波数での dB）です。&lt;br&gt;&lt;br&gt;&lt;b&gt;使い方&lt;/b&gt;&lt;br&gt;周波数範囲の少なくとも一方の端を入力し、&lt;b&gt;この仕様から特性を作成&lt;/b&gt; を押します。Orvane は、範囲の下と上で下がっていく（範囲の端で許容差の分だけ下がり、許容差がなければ 3 dB）おおまかな曲線を作り、高域の持ち上がりをなだらかな山として加えます。&lt;br&gt;&lt;br&gt;&lt;b&gt;知っておくと便利&lt;/b&gt;&lt;br&gt;こうして作った特性はおおまかな目安にすぎません（「仕様から（概算）」）。補正なしよりはよいものの、本当の校正には遠く及びません。種類と指向性は参考情報として保存されます。感度は SPL 校正で使われます。</translation>
    </message>
    <message>
        <source>Frequency response of the microphone</source>
        <translation>マイクの周波数特性</translation>
    </message>
    <message>
        <source>&lt;b&gt;What is it?&lt;/b&gt;&lt;br&gt;The graph shows how the microphone deviates from flat, in dB over frequency. Measurements with this microphone are corrected by this curve; without a curve they are not corrected. Only the shape counts: for the correction the curve is shifted to 0 dB at 1 kHz.&lt;br&gt;&lt;br&gt;&lt;b&gt;Where the curve comes from&lt;/b&gt;&lt;br&gt;• &lt;b&gt;Read calibration file…&lt;/b&gt;: the file of the maker or of a lab, the most exact (it may contain the phase too).&lt;br&gt;• &lt;b&gt;Trace the data sheet graph / edit…&lt;/b&gt;: from a picture of the graph in the data sheet, or drawn by hand.&lt;br&gt;• &lt;b&gt;Make the response from these specifications&lt;/b&gt;: a rough curve from a few numbers.&lt;br&gt;• The comparison with a calibrated microphone (&lt;b&gt;Comparison and relative calibration…&lt;/b&gt; in the Settings menu).&lt;br&gt;&lt;br&gt;&lt;b&gt;Good to know&lt;/b&gt;&lt;br&gt;&lt;b&gt;How it was made&lt;/b&gt;, &lt;b&gt;Date&lt;/b&gt; and &lt;b&gt;Source&lt;/b&gt; below the graph record where the curve came from; the buttons fill them in. Nothing is stored until you press &lt;b&gt;Save&lt;/b&gt;.</source>
        <translation>&lt;b&gt;これは何？&lt;/b&gt;&lt;br&gt;このグラフは、マイクが平坦な特性からどれだけずれているかを、周波数ごとに dB で示します。このマイクでの測定はこの曲線で補正されます。曲線がなければ補正されません。使われるのは形だけで、補正のときに曲線は 1 kHz が 0 dB になるようにずらされます。&lt;br&gt;&lt;br&gt;&lt;b&gt;曲線の入手方法&lt;/b&gt;&lt;br&gt;• &lt;b&gt;校正ファイルを読み込む…&lt;/b&gt;：メーカーや測定機関のファイルで、最も正確です（位相が含まれることもあります）。&lt;br&gt;• &lt;b&gt;データシートのグラフをトレース／編集…&lt;/b&gt;：データシートのグラフの画像から作るか、手で描きます。&lt;br&gt;• &lt;b&gt;この仕様から特性を作成&lt;/b&gt;：いくつかの数値から作るおおまかな曲線です。&lt;br&gt;• 校正済みマイクとの比較（設定メニューの &lt;b&gt;比較と相対校正…&lt;/b&gt;）。&lt;br&gt;&lt;br&gt;&lt;b&gt;知っておくと便利&lt;/b&gt;&lt;br&gt;グラフの下の &lt;b&gt;作成方法&lt;/b&gt;、&lt;b&gt;日付&lt;/b&gt;、&lt;b&gt;出典&lt;/b&gt; に、曲線の出どころを記録します。各ボタンがこれらを自動で入力します。&lt;b&gt;保存&lt;/b&gt; を押すまで何も保存されません。</translation>
    </message>
    <message>
        <source>How the response was made</source>
        <translation>特性の作成方法</translation>
    </message>
    <message>
        <source>&lt;b&gt;What is it?&lt;/b&gt;&lt;br&gt;Records where the frequency response comes from, and so how far it can be trusted. The buttons of this window set it for you; change it by hand when you know better.&lt;br&gt;&lt;br&gt;&lt;b&gt;The choices&lt;/b&gt;&lt;br&gt;• &lt;b&gt;Maker calibration&lt;/b&gt;: the maker&apos;s calibration file of this very microphone (set by &lt;b&gt;Read calibration file…&lt;/b&gt;).&lt;br&gt;• &lt;b&gt;Comparison calibration&lt;/b&gt;, &lt;b&gt;Relative calibration&lt;/b&gt;: measured against another microphone.&lt;br&gt;• &lt;b&gt;Traced from the data sheet (guide)&lt;/b&gt;: traced from a picture of the data sheet.&lt;br&gt;• &lt;b&gt;From the specifications (rough)&lt;/b&gt;: made from a few data-sheet numbers.&lt;br&gt;• &lt;b&gt;Typical response (guide)&lt;/b&gt;: a typical curve of the model, not of this microphone.&lt;br&gt;• &lt;b&gt;No correction&lt;/b&gt;: no response.&lt;br&gt;&lt;br&gt;&lt;b&gt;Good to know&lt;/b&gt;&lt;br&gt;The label appears with the microphone on the input cards and in reports. A microphone without a response is always saved as &lt;b&gt;No correction&lt;/b&gt;, and with &lt;b&gt;No correction&lt;/b&gt; a response is not used for correcting.</source>
        <translation>&lt;b&gt;これは何？&lt;/b&gt;&lt;br&gt;周波数特性の出どころ、つまりどこまで信頼できるかを記録します。この画面のボタンが自動で設定しますが、より正しく分かっているときは手で変更してください。&lt;br&gt;&lt;br&gt;&lt;b&gt;選択肢&lt;/b&gt;&lt;br&gt;• &lt;b&gt;メーカー校正&lt;/b&gt;：このマイク個体のメーカー校正ファイル（&lt;b&gt;校正ファイルを読み込む…&lt;/b&gt; で設定されます）。&lt;br&gt;• &lt;b&gt;比較校正&lt;/b&gt;、&lt;b&gt;相対校正&lt;/b&gt;：別のマイクと比べて測ったもの。&lt;br&gt;• &lt;b&gt;データシートからトレース（目安）&lt;/b&gt;：データシートの画像からトレースしたもの。&lt;br&gt;• &lt;b&gt;仕様から（概算）&lt;/b&gt;：データシートのいくつかの数値から作ったもの。&lt;br&gt;• &lt;b&gt;代表的な特性（目安）&lt;/b&gt;：このマイク個体ではなく、その機種の代表的な曲線。&lt;br&gt;• &lt;b&gt;補正なし&lt;/b&gt;：特性がありません。&lt;br&gt;&lt;br&gt;&lt;b&gt;知っておくと便利&lt;/b&gt;&lt;br&gt;この表示は、入力カードやレポートでマイクとともに示されます。特性のないマイクは常に &lt;b&gt;補正なし&lt;/b&gt; として保存されます。また &lt;b&gt;補正なし&lt;/b&gt; では、特性があっても補正には使われません。</translation>
    </message>
    <message>
        <source>Lining up the graph</source>
        <translation>グラフを合わせる</translation>
    </message>
    <message>
        <source>&lt;b&gt;What is it?&lt;/b&gt;&lt;br&gt;Step 1 of tracing: Orvane learns where the frequencies and dB values of the picture are. Two markers are placed on the printed grid and their values entered.&lt;br&gt;&lt;br&gt;&lt;b&gt;How to use it&lt;/b&gt;&lt;br&gt;1. Drag the pink marker &lt;b&gt;A&lt;/b&gt; to the lower left corner of the graph&apos;s grid and the teal marker &lt;b&gt;B&lt;/b&gt; to the upper right corner.&lt;br&gt;2. Enter the frequency and the dB value printed there (often 20 Hz, −20 dB and 20 kHz, +20 dB).&lt;br&gt;3. Turn the wheel to zoom in for exact placing; drag with the right button to move the picture.&lt;br&gt;4. Go to &lt;b&gt;2  Trace&lt;/b&gt;.&lt;br&gt;&lt;br&gt;&lt;b&gt;Common mistakes&lt;/b&gt;&lt;br&gt;Markers placed on the edge of the picture instead of on the grid, or values that do not match the grid lines: the traced curve is then shifted or stretched. Markers too close together or with equal values cannot be used, and &lt;b&gt;Trace automatically&lt;/b&gt; stays disabled.</source>
        <translation>&lt;b&gt;これは何？&lt;/b&gt;&lt;br&gt;トレースの手順 1 です。画像のどこがどの周波数・dB 値なのかを Orvane に教えます。印刷されたグリッドに2つのマーカーを置き、その値を入力します。&lt;br&gt;&lt;br&gt;&lt;b&gt;使い方&lt;/b&gt;&lt;br&gt;1. ピンクのマーカー &lt;b&gt;A&lt;/b&gt; をグラフのグリッドの左下の角へ、ティール色のマーカー &lt;b&gt;B&lt;/b&gt; を右上の角へドラッグします。&lt;br&gt;2. そこに印刷されている周波数と dB 値を入力します（20 Hz・−20 dB と 20 kHz・+20 dB が多いです）。&lt;br&gt;3. ホイールで拡大すると正確に置けます。右ボタンのドラッグで画像を動かせます。&lt;br&gt;4. &lt;b&gt;2  トレース&lt;/b&gt; へ進みます。&lt;br&gt;&lt;br&gt;&lt;b&gt;よくある間違い&lt;/b&gt;&lt;br&gt;マーカーをグリッドではなく画像の端に置いた、または値がグリッド線と合っていない。トレースした曲線がずれたり伸び縮みしたりします。マーカーが近すぎる、または値が同じだと使えず、&lt;b&gt;自動トレース&lt;/b&gt; は無効のままです。</translation>
    </message>
    <message>
        <source>Tracing the response</source>
        <translation>特性のトレース</translation>
    </message>
    <message>
        <source>&lt;b&gt;What is it?&lt;/b&gt;&lt;br&gt;Step 2: the response is shown on the editor&apos;s own grid, with the lined-up picture faintly behind it. Here the curve is traced and corrected.&lt;br&gt;&lt;br&gt;&lt;b&gt;How to use it&lt;/b&gt;&lt;br&gt;1. Press &lt;b&gt;Trace automatically&lt;/b&gt;: Orvane looks for the printed line.&lt;br&gt;2. Drag over the curve with the left mouse button to correct it: every point you pass over follows the pointer.&lt;br&gt;3. Press &lt;b&gt;Use this response&lt;/b&gt;.&lt;br&gt;&lt;br&gt;&lt;b&gt;Good to know&lt;/b&gt;&lt;br&gt;• &lt;b&gt;Points&lt;/b&gt; sets the density of the curve (1/6 octave at first), &lt;b&gt;Range&lt;/b&gt; the dB range shown.&lt;br&gt;• &lt;b&gt;Picture&lt;/b&gt; sets how strongly the picture shows; &lt;b&gt;Hide faint marks&lt;/b&gt; removes thin grid lines and small text, so that the curve stands out.&lt;br&gt;• &lt;b&gt;Set 1 kHz to 0 dB&lt;/b&gt; shifts the curve; &lt;b&gt;Make flat&lt;/b&gt; starts again from 0 dB.&lt;br&gt;• Without a picture you can draw the response by hand.</source>
        <translation>&lt;b&gt;これは何？&lt;/b&gt;&lt;br&gt;手順 2 です。特性がエディター自身のグリッドに表示され、その後ろに位置を合わせた画像が薄く表示されます。ここで曲線をトレースし、修正します。&lt;br&gt;&lt;br&gt;&lt;b&gt;使い方&lt;/b&gt;&lt;br&gt;1. &lt;b&gt;自動トレース&lt;/b&gt; を押すと、Orvane が印刷された線を探します。&lt;br&gt;2. マウスの左ボタンで曲線の上をドラッグして修正します。通った点はポインターに付いてきます。&lt;br&gt;3. &lt;b&gt;この特性を使う&lt;/b&gt; を押します。&lt;br&gt;&lt;br&gt;&lt;b&gt;知っておくと便利&lt;/b&gt;&lt;br&gt;• &lt;b&gt;点の間隔&lt;/b&gt; で曲線の点の細かさ（最初は 1/6 オクターブ）を、&lt;b&gt;範囲&lt;/b&gt; で表示する dB 範囲を選びます。&lt;br&gt;• &lt;b&gt;画像&lt;/b&gt; で画像の濃さを、&lt;b&gt;薄い線を隠す&lt;/b&gt; で細いグリッド線や小さな文字を消し、曲線を見やすくします。&lt;br&gt;• &lt;b&gt;1 kHz を 0 dB に&lt;/b&gt; で曲線を上下にずらし、&lt;b&gt;フラットにする&lt;/b&gt; で 0 dB からやり直します。&lt;br&gt;• 画像がなくても、特性を手で描けます。</translation>
    </message>
    <message>
        <source>SPL calibration</source>
        <translation>SPL 校正</translation>
    </message>
    <message>
        <source>&lt;b&gt;What is it?&lt;/b&gt;&lt;br&gt;Finds, for one input at a time, which sound pressure level 0 dBFS stands for on that input (&quot;0 dBFS = … dB SPL&quot;). From then on every screen shows the levels of that input in dB SPL. The value depends on the microphone and on the input gain, so it is kept per interface and per input.&lt;br&gt;&lt;br&gt;&lt;b&gt;Which one to choose&lt;/b&gt;&lt;br&gt;• &lt;b&gt;Sound calibrator&lt;/b&gt;: put a calibrator on the mic and calibrate to its level (94 dB SPL and the others in the list). The most exact way.&lt;br&gt;• &lt;b&gt;From the sensitivity&lt;/b&gt;: calculated from the mic&apos;s sensitivity, the interface&apos;s input level at 0 dBFS and the gain. A guide, often within a few dB.&lt;br&gt;• &lt;b&gt;Sound level meter&lt;/b&gt;: play steady pink noise and enter what a meter beside the mic shows, with the same weighting. As good as the meter.&lt;br&gt;&lt;br&gt;&lt;b&gt;Common mistakes&lt;/b&gt;&lt;br&gt;Changing the input gain after calibrating: the levels are then wrong, so calibrate again. Microphones that need phantom power (48 V) must have it switched on before calibrating. The calibration is done while measuring (&lt;b&gt;▶ Measure&lt;/b&gt;).</source>
        <translation>&lt;b&gt;これは何？&lt;/b&gt;&lt;br&gt;入力ごとに、その入力の 0 dBFS がどの音圧レベルに当たるかを求めます（「0 dBFS = … dB SPL」）。以後、すべての画面でその入力のレベルが dB SPL で表示されます。この値はマイクと入力ゲインで変わるため、インターフェースと入力ごとに保存されます。&lt;br&gt;&lt;br&gt;&lt;b&gt;どれを選ぶか&lt;/b&gt;&lt;br&gt;• &lt;b&gt;音響校正器&lt;/b&gt;：マイクに校正器を付け、そのレベル（94 dB SPL など一覧の値）に合わせて校正します。最も正確な方法です。&lt;br&gt;• &lt;b&gt;感度から&lt;/b&gt;：マイクの感度、インターフェースの 0 dBFS 時の入力レベル、ゲインから計算します。目安で、誤差は数 dB 以内のことが多いです。&lt;br&gt;• &lt;b&gt;騒音計&lt;/b&gt;：安定したピンクノイズを流し、マイクの横に置いた騒音計の値を同じ重み付けで入力します。精度は騒音計しだいです。&lt;br&gt;&lt;br&gt;&lt;b&gt;よくある間違い&lt;/b&gt;&lt;br&gt;校正したあとに入力ゲインを変えてしまう。レベルが正しくなくなるので、校正し直してください。ファンタム電源（48 V）が必要なマイクは、校正の前に電源を入れておいてください。校正は測定中（&lt;b&gt;▶ 測定&lt;/b&gt;）に行います。</translation>
    </message>
    <message>
        <source>Sound level: what it is</source>
        <translation>音圧レベル：概要</translation>
    </message>
    <message>
        <source>&lt;b&gt;What is it?&lt;/b&gt;&lt;br&gt;The sound level screen works like a sound level meter for every input set to &quot;Measurement mic&quot;: frequency weighting A, C or Z, time weighting Fast or Slow, Leq, maximum, minimum and peak. The meters are at the top; below them either the level over time with a long trend and its statistics, or the octave bands. &lt;b&gt;● Record&lt;/b&gt; keeps a log of the levels over hours.&lt;br&gt;&lt;br&gt;&lt;b&gt;How to start&lt;/b&gt;&lt;br&gt;1. Calibrate the mic (Settings → &lt;b&gt;SPL calibration…&lt;/b&gt;) so that the levels read in dB SPL.&lt;br&gt;2. Press &lt;b&gt;▶ Measure&lt;/b&gt;.&lt;br&gt;3. Read the meters. &lt;b&gt;＋ Add a meter&lt;/b&gt; adds another reading; &lt;b&gt;Reset&lt;/b&gt; starts Leq, maximum, minimum and peak again.&lt;br&gt;&lt;br&gt;&lt;b&gt;Good to know&lt;/b&gt;&lt;br&gt;Without calibration the levels read in dBFS and the meters say &quot;SPL not calibrated&quot;: they show changes correctly, but not the real sound pressure. At first each mic gets L&lt;sub&gt;AF&lt;/sub&gt; and L&lt;sub&gt;Aeq&lt;/sub&gt;; the first mic also gets L&lt;sub&gt;Aeq,1 min&lt;/sub&gt;, L&lt;sub&gt;AFmax&lt;/sub&gt; and L&lt;sub&gt;Cpeak&lt;/sub&gt;.</source>
        <translation>&lt;b&gt;これは何？&lt;/b&gt;&lt;br&gt;音圧レベルの画面は、「測定用マイク」に設定した各入力に対して騒音計のように働きます。周波数重み付け A・C・Z、時間重み付け Fast・Slow、Leq、最大、最小、ピークを測れます。上にメーターが並び、その下にレベルの時間変化（長時間トレンドとその統計付き）か、オクターブバンドが表示されます。&lt;b&gt;●  記録&lt;/b&gt; で何時間にもわたるレベルのログを残せます。&lt;br&gt;&lt;br&gt;&lt;b&gt;始め方&lt;/b&gt;&lt;br&gt;1. マイクを校正して（設定 → &lt;b&gt;SPL 校正…&lt;/b&gt;）、レベルを dB SPL で読めるようにします。&lt;br&gt;2. &lt;b&gt;▶ 測定&lt;/b&gt; を押します。&lt;br&gt;3. メーターを読みます。&lt;b&gt;＋  メーターを追加&lt;/b&gt; で表示を増やせます。&lt;b&gt;リセット&lt;/b&gt; で Leq、最大、最小、ピークを最初からやり直します。&lt;br&gt;&lt;br&gt;&lt;b&gt;知っておくと便利&lt;/b&gt;&lt;br&gt;校正していないとレベルは dBFS で表示され、メーターに「SPL 未校正」と出ます。変化は正しく分かりますが、実際の音圧は分かりません。最初は各マイクに L&lt;sub&gt;AF&lt;/sub&gt; と L&lt;sub&gt;Aeq&lt;/sub&gt; が用意され、1本目のマイクには L&lt;sub&gt;Aeq,1 min&lt;/sub&gt;、L&lt;sub&gt;AFmax&lt;/sub&gt;、L&lt;sub&gt;Cpeak&lt;/sub&gt; も加わります。</translation>
    </message>
    <message>
        <source>Meters: which reading to show</source>
        <translation>メーター：表示する値</translation>
    </message>
    <message>
        <source>&lt;b&gt;What is it?&lt;/b&gt;&lt;br&gt;&lt;b&gt;＋ Add a meter&lt;/b&gt; adds a meter tile; the &lt;b&gt;Reading&lt;/b&gt; list of its window chooses what it shows. A new meter starts as L&lt;sub&gt;Aeq&lt;/sub&gt; since the start on the first mic.&lt;br&gt;&lt;br&gt;&lt;b&gt;The choices&lt;/b&gt;&lt;br&gt;• &lt;b&gt;Fast (the usual reading)&lt;/b&gt;: the level now (L&lt;sub&gt;AF&lt;/sub&gt;).&lt;br&gt;• &lt;b&gt;Slow (calmer)&lt;/b&gt;: the level now, averaged over about a second (L&lt;sub&gt;AS&lt;/sub&gt;).&lt;br&gt;• &lt;b&gt;Leq (equivalent level)&lt;/b&gt;: the average energy since the start or over the last minutes (L&lt;sub&gt;Aeq&lt;/sub&gt;).&lt;br&gt;• &lt;b&gt;Maximum (Fast)&lt;/b&gt;, &lt;b&gt;Minimum (Fast)&lt;/b&gt;: the highest and the lowest Fast level (L&lt;sub&gt;AFmax&lt;/sub&gt;, L&lt;sub&gt;AFmin&lt;/sub&gt;).&lt;br&gt;• &lt;b&gt;Peak (highest)&lt;/b&gt;: the highest instantaneous value (L&lt;sub&gt;Cpeak&lt;/sub&gt;).&lt;br&gt;&lt;br&gt;&lt;b&gt;Which one to choose&lt;/b&gt;&lt;br&gt;Fast to watch the level, Leq to judge a whole period (a concert, a noise limit), Maximum for the loudest moments, Peak for hearing safety. Choose the &lt;b&gt;Weighting&lt;/b&gt; and, for Leq, the &lt;b&gt;Leq time&lt;/b&gt; in the same window; &lt;b&gt;Show large&lt;/b&gt; gives the tile larger figures and, where there is room, two columns.</source>
        <translation>&lt;b&gt;これは何？&lt;/b&gt;&lt;br&gt;&lt;b&gt;＋  メーターを追加&lt;/b&gt; でメーターのタイルを追加します。その画面の &lt;b&gt;表示値&lt;/b&gt; の一覧で、何を表示するかを選びます。新しいメーターは、1本目のマイクの開始からの L&lt;sub&gt;Aeq&lt;/sub&gt; として始まります。&lt;br&gt;&lt;br&gt;&lt;b&gt;選択肢&lt;/b&gt;&lt;br&gt;• &lt;b&gt;Fast（ふつうの表示）&lt;/b&gt;：いまのレベル（L&lt;sub&gt;AF&lt;/sub&gt;）。&lt;br&gt;• &lt;b&gt;Slow（落ち着いた表示）&lt;/b&gt;：約1秒で平均した、いまのレベル（L&lt;sub&gt;AS&lt;/sub&gt;）。&lt;br&gt;• &lt;b&gt;Leq（等価騒音レベル）&lt;/b&gt;：開始から、または直近の数分間の平均エネルギー（L&lt;sub&gt;Aeq&lt;/sub&gt;）。&lt;br&gt;• &lt;b&gt;最大（Fast）&lt;/b&gt;、&lt;b&gt;最小（Fast）&lt;/b&gt;：Fast レベルの最大値と最小値（L&lt;sub&gt;AFmax&lt;/sub&gt;、L&lt;sub&gt;AFmin&lt;/sub&gt;）。&lt;br&gt;• &lt;b&gt;ピーク（最大瞬時値）&lt;/b&gt;：瞬時値の最大（L&lt;sub&gt;Cpeak&lt;/sub&gt;）。&lt;br&gt;&lt;br&gt;&lt;b&gt;どれを選ぶか&lt;/b&gt;&lt;br&gt;レベルを見守るには Fast、ある期間全体（コンサート、騒音の上限）を評価するには Leq、最も大きな瞬間には最大、聴覚の安全にはピークを選びます。同じ画面で &lt;b&gt;重み付け&lt;/b&gt; と、Leq の場合は &lt;b&gt;Leq の時間&lt;/b&gt; も選びます。&lt;b&gt;大きく表示&lt;/b&gt; でタイルの文字が大きくなり、幅に余裕があれば2列分を使います。</translation>
    </message>
    <message>
        <source>Reset</source>
        <translation>リセット</translation>
    </message>
    <message>
        <source>&lt;b&gt;What does it do?&lt;/b&gt;&lt;br&gt;Starts the values counted since the start again: Leq since the start, maximum, minimum, peak, the overload note and the measuring time.&lt;br&gt;&lt;br&gt;&lt;b&gt;Good to know&lt;/b&gt;&lt;br&gt;• Fast, Slow and Leq over the last minutes are not affected; they always cover the recent past.&lt;br&gt;• The level over time, the long trend and a running log go on unchanged.&lt;br&gt;• The octave bands start their average again.&lt;br&gt;&lt;br&gt;&lt;b&gt;When to use it&lt;/b&gt;&lt;br&gt;At the start of the part you want to measure, for example when the concert begins, or after a test sound that should not count in L&lt;sub&gt;Aeq&lt;/sub&gt; or L&lt;sub&gt;AFmax&lt;/sub&gt;.</source>
        <translation>&lt;b&gt;何をするか&lt;/b&gt;&lt;br&gt;開始から数えている値を最初からやり直します。開始からの Leq、最大、最小、ピーク、過大入力の表示、測定時間が対象です。&lt;br&gt;&lt;br&gt;&lt;b&gt;知っておくと便利&lt;/b&gt;&lt;br&gt;• Fast、Slow、直近数分間の Leq は影響を受けません。これらは常に最近の時間を表します。&lt;br&gt;• レベルの時間変化、長時間トレンド、記録中のログはそのまま続きます。&lt;br&gt;• オクターブバンドは平均を最初からやり直します。&lt;br&gt;&lt;br&gt;&lt;b&gt;使う場面&lt;/b&gt;&lt;br&gt;測りたい部分の始まり、たとえばコンサートが始まるとき、または L&lt;sub&gt;Aeq&lt;/sub&gt; や L&lt;sub&gt;AFmax&lt;/sub&gt; に含めたくないテスト音のあとに押します。</translation>
    </message>
    <message>
        <source>Level over time and octave bands</source>
        <translation>レベルの時間変化とオクターブバンド</translation>
    </message>
    <message>
        <source>&lt;b&gt;What is it?&lt;/b&gt;&lt;br&gt;The two buttons choose what is shown under the meters:&lt;br&gt;• &lt;b&gt;Level over time&lt;/b&gt;: the long trend with its statistics (Leq, Max, L10, L50, L90) and the Fast level of the last minutes.&lt;br&gt;• &lt;b&gt;Octave bands&lt;/b&gt;: the level of each octave or third-octave band of every mic.&lt;br&gt;&lt;br&gt;&lt;b&gt;Good to know&lt;/b&gt;&lt;br&gt;The rows beside the buttons follow the choice: &lt;b&gt;Weighting&lt;/b&gt; always, &lt;b&gt;Time shown&lt;/b&gt; and &lt;b&gt;Long trend&lt;/b&gt; for the level graphs, &lt;b&gt;Bands&lt;/b&gt; for the band graph. The button after them puts the graphs into a window of their own. The choice is kept for the next start.</source>
        <translation>&lt;b&gt;これは何？&lt;/b&gt;&lt;br&gt;2つのボタンで、メーターの下に何を表示するかを選びます。&lt;br&gt;• &lt;b&gt;レベルの時間変化&lt;/b&gt;：統計（Leq、Max、L10、L50、L90）付きの長時間トレンドと、直近数分間の Fast レベル。&lt;br&gt;• &lt;b&gt;オクターブバンド&lt;/b&gt;：各マイクのオクターブまたは 1/3 オクターブごとのレベル。&lt;br&gt;&lt;br&gt;&lt;b&gt;知っておくと便利&lt;/b&gt;&lt;br&gt;ボタンの横の項目は選択に応じて変わります。&lt;b&gt;重み付け&lt;/b&gt; は常に、&lt;b&gt;表示時間&lt;/b&gt; と &lt;b&gt;長時間トレンド&lt;/b&gt; はレベルのグラフで、&lt;b&gt;バンド&lt;/b&gt; はバンドのグラフで表示されます。その後ろのボタンで、グラフを専用のウィンドウに出せます。選択は次回の起動まで保存されます。</translation>
    </message>
    <message>
        <source>Fast (LAF): the level now</source>
        <translation>Fast（LAF）：いまのレベル</translation>
    </message>
    <message>
        <source>&lt;b&gt;What is it?&lt;/b&gt;&lt;br&gt;The sound level with the time weighting &lt;b&gt;Fast&lt;/b&gt; (125 ms): it follows the sound quickly, like the needle of a sound level meter. L&lt;sub&gt;AF&lt;/sub&gt; is the usual reading; the letter after L is the frequency weighting (A, C or Z).&lt;br&gt;&lt;br&gt;&lt;b&gt;How to read it&lt;/b&gt;&lt;br&gt;The large number is the level now; &lt;b&gt;Max&lt;/b&gt; beside it is the highest Fast level since the start or the last &lt;b&gt;Reset&lt;/b&gt;. The bar shows the level from 30 to 130 dB SPL (−100 to 0 dBFS without calibration).&lt;br&gt;&lt;br&gt;&lt;b&gt;Tip&lt;/b&gt;&lt;br&gt;The buttons on the tile switch quickly between &lt;b&gt;Fast&lt;/b&gt;, &lt;b&gt;Slow&lt;/b&gt; and &lt;b&gt;Leq&lt;/b&gt; and between the weightings &lt;b&gt;A&lt;/b&gt;, &lt;b&gt;C&lt;/b&gt; and &lt;b&gt;Z&lt;/b&gt;.</source>
        <translation>&lt;b&gt;これは何？&lt;/b&gt;&lt;br&gt;時間重み付け &lt;b&gt;Fast&lt;/b&gt;（125 ms）の音圧レベルです。騒音計の針のように音にすばやく追従します。L&lt;sub&gt;AF&lt;/sub&gt; はふつうの表示で、L の後ろの文字は周波数重み付け（A、C、Z）です。&lt;br&gt;&lt;br&gt;&lt;b&gt;見方&lt;/b&gt;&lt;br&gt;大きな数値がいまのレベルで、横の &lt;b&gt;Max&lt;/b&gt; は開始または前回の &lt;b&gt;リセット&lt;/b&gt; からの Fast レベルの最大値です。バーは 30〜130 dB SPL（校正していないときは −100〜0 dBFS）でレベルを示します。&lt;br&gt;&lt;br&gt;&lt;b&gt;ヒント&lt;/b&gt;&lt;br&gt;タイルのボタンで、&lt;b&gt;Fast&lt;/b&gt;・&lt;b&gt;Slow&lt;/b&gt;・&lt;b&gt;Leq&lt;/b&gt; と、重み付け &lt;b&gt;A&lt;/b&gt;・&lt;b&gt;C&lt;/b&gt;・&lt;b&gt;Z&lt;/b&gt; をすばやく切り替えられます。</translation>
    </message>
    <message>
        <source>Slow (LAS): the level now, calmer</source>
        <translation>Slow（LAS）：いまのレベル（落ち着いた表示）</translation>
    </message>
    <message>
        <source>&lt;b&gt;What is it?&lt;/b&gt;&lt;br&gt;The sound level with the time weighting &lt;b&gt;Slow&lt;/b&gt; (1 s): it reacts more slowly than Fast, so a fluctuating sound gives a calmer, easier reading.&lt;br&gt;&lt;br&gt;&lt;b&gt;When to use it&lt;/b&gt;&lt;br&gt;For noise that changes quickly, such as traffic or an audience, when you want to read a steady value. Short loud sounds read lower on Slow than on Fast.&lt;br&gt;&lt;br&gt;&lt;b&gt;Good to know&lt;/b&gt;&lt;br&gt;&lt;b&gt;Max&lt;/b&gt; beside the value is the highest &lt;i&gt;Fast&lt;/i&gt; level since the start or the last &lt;b&gt;Reset&lt;/b&gt;.</source>
        <translation>&lt;b&gt;これは何？&lt;/b&gt;&lt;br&gt;時間重み付け &lt;b&gt;Slow&lt;/b&gt;（1 秒）の音圧レベルです。Fast よりゆっくり反応するので、変動する音でも落ち着いて読めます。&lt;br&gt;&lt;br&gt;&lt;b&gt;使う場面&lt;/b&gt;&lt;br&gt;交通騒音や客席のざわめきなど、速く変わるノイズを安定した値で読みたいときに使います。短い大きな音は、Fast より Slow のほうが低く表示されます。&lt;br&gt;&lt;br&gt;&lt;b&gt;知っておくと便利&lt;/b&gt;&lt;br&gt;値の横の &lt;b&gt;Max&lt;/b&gt; は、開始または前回の &lt;b&gt;リセット&lt;/b&gt; からの &lt;i&gt;Fast&lt;/i&gt; レベルの最大値です。</translation>
    </message>
    <message>
        <source>Leq since the start (LAeq): the average level</source>
        <translation>開始からの Leq（LAeq）：平均レベル</translation>
    </message>
    <message>
        <source>&lt;b&gt;What is it?&lt;/b&gt;&lt;br&gt;The equivalent continuous level: the steady level that would carry the same sound energy as everything measured since the start or since the last &lt;b&gt;Reset&lt;/b&gt;. One number for a whole period.&lt;br&gt;&lt;br&gt;&lt;b&gt;Good to know&lt;/b&gt;&lt;br&gt;• It is an energy average: loud moments weigh much more than quiet ones. Half the time at 60 dB and half at 80 dB give about 77 dB, not 70.&lt;br&gt;• The first half second after the start is left out, while the filters settle.&lt;br&gt;• &lt;b&gt;Reset&lt;/b&gt; starts it again.&lt;br&gt;&lt;br&gt;&lt;b&gt;When to use it&lt;/b&gt;&lt;br&gt;To judge a concert, a working day or a noise limit that is stated as L&lt;sub&gt;Aeq&lt;/sub&gt;.</source>
        <translation>&lt;b&gt;これは何？&lt;/b&gt;&lt;br&gt;等価騒音レベルです。開始または前回の &lt;b&gt;リセット&lt;/b&gt; から測ったすべての音と同じエネルギーをもつ、一定のレベルを示します。ある期間全体を1つの数値で表します。&lt;br&gt;&lt;br&gt;&lt;b&gt;知っておくと便利&lt;/b&gt;&lt;br&gt;• エネルギーの平均なので、大きな瞬間は小さな瞬間よりずっと重く数えられます。半分の時間が 60 dB、残りが 80 dB なら、70 dB ではなく約 77 dB になります。&lt;br&gt;• フィルターが落ち着くまでの開始直後の 0.5 秒は含まれません。&lt;br&gt;• &lt;b&gt;リセット&lt;/b&gt; で最初からやり直します。&lt;br&gt;&lt;br&gt;&lt;b&gt;使う場面&lt;/b&gt;&lt;br&gt;コンサートや1日の作業、L&lt;sub&gt;Aeq&lt;/sub&gt; で定められた騒音の上限を評価するときに使います。</translation>
    </message>
    <message>
        <source>Leq over the last minutes (LAeq,T)</source>
        <translation>直近数分間の Leq（LAeq,T）</translation>
    </message>
    <message>
        <source>&lt;b&gt;What is it?&lt;/b&gt;&lt;br&gt;The Leq of a moving window: the average energy of the last T, where T is chosen with &lt;b&gt;Leq time&lt;/b&gt; (from Last 1 s to Last 1 h). The symbol shows the window, for example L&lt;sub&gt;Aeq,15 min&lt;/sub&gt;.&lt;br&gt;&lt;br&gt;&lt;b&gt;Good to know&lt;/b&gt;&lt;br&gt;• Until the window is full after the start, the tile says &quot;Filling: … of …&quot; and the value covers the time measured so far.&lt;br&gt;• &lt;b&gt;Reset&lt;/b&gt; does not affect it: it always covers the last T.&lt;br&gt;&lt;br&gt;&lt;b&gt;When to use it&lt;/b&gt;&lt;br&gt;For limits stated over a time, such as the level of the last 15 minutes at a venue, or to follow a slowly changing average.</source>
        <translation>&lt;b&gt;これは何？&lt;/b&gt;&lt;br&gt;移動する時間窓の Leq です。&lt;b&gt;Leq の時間&lt;/b&gt;（直近 1 秒〜直近 1 時間）で選んだ直近 T の平均エネルギーを示します。記号に時間窓が付きます（例：L&lt;sub&gt;Aeq,15 min&lt;/sub&gt;）。&lt;br&gt;&lt;br&gt;&lt;b&gt;知っておくと便利&lt;/b&gt;&lt;br&gt;• 開始から時間窓がいっぱいになるまでは、タイルに窓の埋まり具合が表示され、値はそれまでに測った時間のものです。&lt;br&gt;• &lt;b&gt;リセット&lt;/b&gt; の影響を受けず、常に直近 T を表します。&lt;br&gt;&lt;br&gt;&lt;b&gt;使う場面&lt;/b&gt;&lt;br&gt;会場での直近 15 分間のレベルなど、時間を決めて定められた上限や、ゆっくり変わる平均を追うときに使います。</translation>
    </message>
    <message>
        <source>Maximum / minimum (LAFmax, LAFmin)</source>
        <translation>最大／最小（LAFmax、LAFmin）</translation>
    </message>
    <message>
        <source>&lt;b&gt;What is it?&lt;/b&gt;&lt;br&gt;The highest and the lowest Fast level since the start or since the last &lt;b&gt;Reset&lt;/b&gt;.&lt;br&gt;&lt;br&gt;&lt;b&gt;When to use it&lt;/b&gt;&lt;br&gt;• &lt;b&gt;Maximum&lt;/b&gt;: the loudest moment, for example of a concert or a passing vehicle.&lt;br&gt;• &lt;b&gt;Minimum&lt;/b&gt;: the quietest moment, a rough idea of the background noise.&lt;br&gt;&lt;br&gt;&lt;b&gt;Good to know&lt;/b&gt;&lt;br&gt;Both are Fast levels, not peaks: the instantaneous peak of the signal is higher (see &lt;b&gt;Peak&lt;/b&gt;). The first half second after the start is left out.</source>
        <translation>&lt;b&gt;これは何？&lt;/b&gt;&lt;br&gt;開始または前回の &lt;b&gt;リセット&lt;/b&gt; からの Fast レベルの最大値と最小値です。&lt;br&gt;&lt;br&gt;&lt;b&gt;使う場面&lt;/b&gt;&lt;br&gt;• &lt;b&gt;最大&lt;/b&gt;：コンサートや通過する車など、最も大きな瞬間。&lt;br&gt;• &lt;b&gt;最小&lt;/b&gt;：最も静かな瞬間で、暗騒音のおおよその目安になります。&lt;br&gt;&lt;br&gt;&lt;b&gt;知っておくと便利&lt;/b&gt;&lt;br&gt;どちらもピークではなく Fast レベルです。信号の瞬時のピークはこれより高くなります（&lt;b&gt;ピーク&lt;/b&gt; を参照）。開始直後の 0.5 秒は含まれません。</translation>
    </message>
    <message>
        <source>Peak (LCpeak): the highest instantaneous value</source>
        <translation>ピーク（LCpeak）：最大瞬時値</translation>
    </message>
    <message>
        <source>&lt;b&gt;What is it?&lt;/b&gt;&lt;br&gt;The highest instantaneous value of the signal since the start or since the last &lt;b&gt;Reset&lt;/b&gt;, without time weighting. Orvane also catches peaks that fall between two samples. It is usually C-weighted: L&lt;sub&gt;Cpeak&lt;/sub&gt;.&lt;br&gt;&lt;br&gt;&lt;b&gt;When to use it&lt;/b&gt;&lt;br&gt;For impulsive sounds such as bangs, drums or feedback bursts, and for hearing safety: rules on hearing protection usually state a limit for L&lt;sub&gt;Cpeak&lt;/sub&gt;.&lt;br&gt;&lt;br&gt;&lt;b&gt;Good to know&lt;/b&gt;&lt;br&gt;The peak reads higher than the Fast level of the same weighting: for a steady sine by 3 dB. In dBFS this means that a full-scale sine has a peak of +3 dBFS, because all levels are referred to a full-scale sine.</source>
        <translation>&lt;b&gt;これは何？&lt;/b&gt;&lt;br&gt;開始または前回の &lt;b&gt;リセット&lt;/b&gt; からの、時間重み付けなしの信号の最大瞬時値です。Orvane はサンプルとサンプルの間に来るピークも捉えます。ふつうは C 特性で表します（L&lt;sub&gt;Cpeak&lt;/sub&gt;）。&lt;br&gt;&lt;br&gt;&lt;b&gt;使う場面&lt;/b&gt;&lt;br&gt;破裂音、ドラム、ハウリングの突発音などの衝撃的な音と、聴覚の安全のために使います。聴覚保護の規則では、多くの場合 L&lt;sub&gt;Cpeak&lt;/sub&gt; の上限が定められています。&lt;br&gt;&lt;br&gt;&lt;b&gt;知っておくと便利&lt;/b&gt;&lt;br&gt;ピークは同じ重み付けの Fast レベルより高く表示され、一定のサイン波では 3 dB 高くなります。すべてのレベルがフルスケールのサイン波を基準にしているため、dBFS ではフルスケールのサイン波のピークは +3 dBFS になります。</translation>
    </message>
    <message>
        <source>Weighting (graph)</source>
        <translation>重み付け（グラフ）</translation>
    </message>
    <message>
        <source>&lt;b&gt;What is it?&lt;/b&gt;&lt;br&gt;The frequency weighting of the graphs under the meters: the level over time, the long trend with its statistics and the octave bands. &lt;b&gt;A&lt;/b&gt; is the default; &lt;b&gt;C&lt;/b&gt; and &lt;b&gt;Z&lt;/b&gt; are the others.&lt;br&gt;&lt;br&gt;&lt;b&gt;Good to know&lt;/b&gt;&lt;br&gt;It is independent of the weighting of each meter. The level graphs switch at once, because Orvane keeps all three weightings; the octave bands start their 1 s average again.</source>
        <translation>&lt;b&gt;これは何？&lt;/b&gt;&lt;br&gt;メーターの下のグラフ（レベルの時間変化、統計付きの長時間トレンド、オクターブバンド）の周波数重み付けです。既定は &lt;b&gt;A&lt;/b&gt; で、ほかに &lt;b&gt;C&lt;/b&gt; と &lt;b&gt;Z&lt;/b&gt; があります。&lt;br&gt;&lt;br&gt;&lt;b&gt;知っておくと便利&lt;/b&gt;&lt;br&gt;各メーターの重み付けとは別です。Orvane は3つの重み付けをすべて保持しているので、レベルのグラフはすぐに切り替わります。オクターブバンドは 1 秒の平均を最初からやり直します。</translation>
    </message>
    <message>
        <source>Time shown</source>
        <translation>表示時間</translation>
    </message>
    <message>
        <source>&lt;b&gt;What is it?&lt;/b&gt;&lt;br&gt;How much of the past the &lt;b&gt;Level over time&lt;/b&gt; graph shows: 1 min, 5 min (the default), 15 min or 1 h. It draws the Fast level with one value every 100 ms.&lt;br&gt;&lt;br&gt;&lt;b&gt;Good to know&lt;/b&gt;&lt;br&gt;The graph keeps the last hour, so a longer choice shows the past at once. Choosing another time resets a zoom. For longer times use the &lt;b&gt;Long trend&lt;/b&gt; above it.</source>
        <translation>&lt;b&gt;これは何？&lt;/b&gt;&lt;br&gt;&lt;b&gt;レベルの時間変化&lt;/b&gt; のグラフで、どれだけ過去まで表示するかです。1 分、5 分（既定）、15 分、1 時間から選びます。Fast レベルを 100 ms ごとに1点で描きます。&lt;br&gt;&lt;br&gt;&lt;b&gt;知っておくと便利&lt;/b&gt;&lt;br&gt;グラフは直近1時間分を保持しているので、長い時間を選ぶとすぐに過去が表示されます。別の時間を選ぶと拡大はリセットされます。さらに長い時間には、上の &lt;b&gt;長時間トレンド&lt;/b&gt; を使ってください。</translation>
    </message>
    <message>
        <source>Bands</source>
        <translation>バンド</translation>
    </message>
    <message>
        <source>&lt;b&gt;What is it?&lt;/b&gt;&lt;br&gt;The width of the bands in the band graph: &lt;b&gt;1/1 octave&lt;/b&gt; or &lt;b&gt;1/3 octave&lt;/b&gt; (the default).&lt;br&gt;&lt;br&gt;&lt;b&gt;Which one to choose&lt;/b&gt;&lt;br&gt;1/1 octave (11 bands, 16 Hz to 16 kHz) for a quick overview and for noise ratings; 1/3 octave (31 bands, 20 Hz to 20 kHz) to see more detail.&lt;br&gt;&lt;br&gt;&lt;b&gt;Good to know&lt;/b&gt;&lt;br&gt;Changing the bands starts the band average again. A band drawn faint (the 20 Hz third-octave band) is too narrow for the analysis and not reliable.</source>
        <translation>&lt;b&gt;これは何？&lt;/b&gt;&lt;br&gt;バンドのグラフのバンド幅です。&lt;b&gt;1/1 オクターブ&lt;/b&gt; か &lt;b&gt;1/3 オクターブ&lt;/b&gt;（既定）を選びます。&lt;br&gt;&lt;br&gt;&lt;b&gt;どれを選ぶか&lt;/b&gt;&lt;br&gt;全体をざっと見たり騒音を評価したりするには 1/1 オクターブ（11 バンド、16 Hz〜16 kHz）、細かく見るには 1/3 オクターブ（31 バンド、20 Hz〜20 kHz）を選びます。&lt;br&gt;&lt;br&gt;&lt;b&gt;知っておくと便利&lt;/b&gt;&lt;br&gt;バンドを変えると、バンドの平均は最初からやり直しになります。薄く描かれたバンド（1/3 オクターブの 20 Hz バンド）は解析に対して狭すぎ、信頼できません。</translation>
    </message>
    <message>
        <source>How to read the level over time</source>
        <translation>レベルの時間変化の見方</translation>
    </message>
    <message>
        <source>&lt;b&gt;How to read it&lt;/b&gt;&lt;br&gt;• &lt;b&gt;Level over time&lt;/b&gt;: the Fast level of each mic in its colour; the right edge is now and the curves move to the left. The labels under the graph are the time of day.&lt;br&gt;• &lt;b&gt;Long trend&lt;/b&gt; (above it): one Leq value every 10 s (1 h) or every minute (4, 12 or 24 h).&lt;br&gt;• Under the trend: Leq, Max, L10, L50 and L90 of each mic over the trend time. L10 is the level exceeded 10 % of the time (the loud moments), L90 the level exceeded 90 % of the time (the background).&lt;br&gt;&lt;br&gt;&lt;b&gt;Good to know&lt;/b&gt;&lt;br&gt;All curves are in dB SPL only when every mic is calibrated. When some mics are calibrated and others not, only the uncalibrated ones are drawn, in dBFS: calibrate all of them. Drag a rectangle to zoom in, turn the wheel, double-click to see everything again. &lt;b&gt;Reset&lt;/b&gt; does not clear these graphs.</source>
        <translation>&lt;b&gt;見方&lt;/b&gt;&lt;br&gt;• &lt;b&gt;レベルの時間変化&lt;/b&gt;：各マイクの Fast レベルをその色で描きます。右端が現在で、曲線は左へ流れていきます。グラフの下の目盛りは時刻です。&lt;br&gt;• &lt;b&gt;長時間トレンド&lt;/b&gt;（上）：10 秒ごと（1 時間）または1分ごと（4、12、24 時間）の Leq を1点ずつ描きます。&lt;br&gt;• トレンドの下：トレンドの時間における各マイクの Leq、Max、L10、L50、L90 です。L10 は時間の 10 % で超えるレベル（大きな瞬間）、L90 は時間の 90 % で超えるレベル（暗騒音）です。&lt;br&gt;&lt;br&gt;&lt;b&gt;知っておくと便利&lt;/b&gt;&lt;br&gt;すべてのマイクが校正済みのときだけ、曲線は dB SPL で表示されます。校正済みのマイクとそうでないマイクが混ざっていると、校正していないマイクだけが dBFS で描かれます。すべて校正してください。四角形のドラッグで拡大、ホイールで拡大・縮小、ダブルクリックで全体表示に戻ります。&lt;b&gt;リセット&lt;/b&gt; ではこれらのグラフは消えません。</translation>
    </message>
    <message>
        <source>How to read the octave bands</source>
        <translation>オクターブバンドの見方</translation>
    </message>
    <message>
        <source>&lt;b&gt;How to read it&lt;/b&gt;&lt;br&gt;One bar per band and mic, in the mic&apos;s colour: the level in that octave or third octave, averaged over about a second, with the weighting chosen for the graph and the mic correction. The unit is dB SPL when every mic is calibrated, else dBFS.&lt;br&gt;&lt;br&gt;&lt;b&gt;Good to know&lt;/b&gt;&lt;br&gt;• With A weighting the low bands are much lower; choose Z to see the low frequencies as they are.&lt;br&gt;• A band drawn faint is not reliable.&lt;br&gt;• The fit button fits the level axis to the bars; double-click to see the whole range again.&lt;br&gt;• &lt;b&gt;Reset&lt;/b&gt; starts the band average again.</source>
        <translation>&lt;b&gt;見方&lt;/b&gt;&lt;br&gt;バンドとマイクごとに、マイクの色で1本の棒を描きます。そのオクターブまたは 1/3 オクターブのレベルを約1秒で平均し、グラフ用に選んだ重み付けとマイク補正を加えたものです。単位は、すべてのマイクが校正済みなら dB SPL、そうでなければ dBFS です。&lt;br&gt;&lt;br&gt;&lt;b&gt;知っておくと便利&lt;/b&gt;&lt;br&gt;• A 特性では低域のバンドがかなり低くなります。低域をそのまま見るには Z を選んでください。&lt;br&gt;• 薄く描かれたバンドは信頼できません。&lt;br&gt;• フィットボタンで縦軸を棒に合わせます。ダブルクリックで全範囲の表示に戻ります。&lt;br&gt;• &lt;b&gt;リセット&lt;/b&gt; でバンドの平均を最初からやり直します。</translation>
    </message>
    <message>
        <source>▶ Measure / ■ Stop</source>
        <translation>▶ 測定 / ■ 停止</translation>
    </message>
    <message>
        <source>&lt;b&gt;What does it do?&lt;/b&gt;&lt;br&gt;&lt;b&gt;▶ Measure&lt;/b&gt; opens the audio interface with the set-up of &lt;b&gt;I/O setup&lt;/b&gt; and starts every screen; the button then reads &lt;b&gt;■ Stop&lt;/b&gt;, which ends the measurement. Orvane starts measuring by itself when it opens.&lt;br&gt;&lt;br&gt;&lt;b&gt;Good to know&lt;/b&gt;&lt;br&gt;• The line at the bottom of the window shows the input and output device, the sample rate and the buffer size while measuring.&lt;br&gt;• Stopping also stops the signal generator and ends a running sound level log (the log is saved).&lt;br&gt;• To freeze only the display while the measurement goes on, use the pause button beside it.&lt;br&gt;• When the start fails, the message bar says why and offers &lt;b&gt;I/O setup…&lt;/b&gt;.</source>
        <translation>&lt;b&gt;何をするか&lt;/b&gt;&lt;br&gt;&lt;b&gt;▶ 測定&lt;/b&gt; は &lt;b&gt;I/O設定&lt;/b&gt; の設定でオーディオインターフェースを開き、すべての画面を動かし始めます。ボタンは &lt;b&gt;■ 停止&lt;/b&gt; に変わり、押すと測定を終えます。Orvane は起動すると自動で測定を始めます。&lt;br&gt;&lt;br&gt;&lt;b&gt;知っておくと便利&lt;/b&gt;&lt;br&gt;• 測定中は、ウィンドウ下部の行に入力デバイスと出力デバイス、サンプルレート、バッファサイズが表示されます。&lt;br&gt;• 停止するとシグナルジェネレーターも止まり、記録中の音圧レベルログも終了します（ログは保存されます）。&lt;br&gt;• 測定を続けたまま表示だけを止めたいときは、横の一時停止ボタンを使います。&lt;br&gt;• 開始できなかったときは、メッセージバーに理由が表示され、&lt;b&gt;I/O設定…&lt;/b&gt; を開けます。</translation>
    </message>
    <message>
        <source>Full screen</source>
        <translation>全画面</translation>
    </message>
    <message>
        <source>&lt;b&gt;What does it do?&lt;/b&gt;&lt;br&gt;Shows Orvane on the whole screen, without the window frame, so that the graphs and meters get as much room as possible. Press it again, or press Esc, to go back to a normal window.&lt;br&gt;&lt;br&gt;&lt;b&gt;Good to know&lt;/b&gt;&lt;br&gt;The same is in the View menu (&lt;b&gt;Full screen&lt;/b&gt;) with the full-screen key of the system (F11 where there is none). The window comes back at its former size and place.</source>
        <translation>&lt;b&gt;何をするか&lt;/b&gt;&lt;br&gt;Orvane をウィンドウ枠なしで画面全体に表示し、グラフやメーターにできるだけ広い場所を使います。もう一度押すか Esc キーを押すと、通常のウィンドウに戻ります。&lt;br&gt;&lt;br&gt;&lt;b&gt;知っておくと便利&lt;/b&gt;&lt;br&gt;表示メニューの &lt;b&gt;全画面&lt;/b&gt; でも同じ操作ができ、システムの全画面キー（ない場合は F11）も使えます。ウィンドウは元の大きさと位置に戻ります。</translation>
    </message>
    <message>
        <source>I/O setup</source>
        <translation>I/O設定</translation>
    </message>
    <message>
        <source>&lt;b&gt;What is it?&lt;/b&gt;&lt;br&gt;The window (Settings → &lt;b&gt;I/O setup…&lt;/b&gt;) in which the audio interface is chosen and its inputs and outputs are described: the audio system, the input and output device, the sample rate and the buffer size, then for every input a name, its use and, for a mic, the registered microphone, and a name for every output.&lt;br&gt;&lt;br&gt;&lt;b&gt;The uses of an input&lt;/b&gt;&lt;br&gt;• &lt;b&gt;Measurement mic&lt;/b&gt;: measured on every screen.&lt;br&gt;• &lt;b&gt;Reference signal&lt;/b&gt;: the signal sent to the sound system, wired back from an output; needed for the transfer function and the delay.&lt;br&gt;• &lt;b&gt;Not used&lt;/b&gt;: ignored.&lt;br&gt;&lt;br&gt;&lt;b&gt;Good to know&lt;/b&gt;&lt;br&gt;While measuring, the window only shows the set-up: stop first (&lt;b&gt;■ Stop&lt;/b&gt;) to change it. After &lt;b&gt;OK&lt;/b&gt; the measurement starts again with the new set-up.</source>
        <translation>&lt;b&gt;これは何？&lt;/b&gt;&lt;br&gt;オーディオインターフェースを選び、その入力と出力を設定する画面です（設定 → &lt;b&gt;I/O設定…&lt;/b&gt;）。オーディオシステム、入力デバイスと出力デバイス、サンプルレート、バッファサイズを選び、各入力に名前と用途（マイクなら登録したマイク）を、各出力に名前を付けます。&lt;br&gt;&lt;br&gt;&lt;b&gt;入力の用途&lt;/b&gt;&lt;br&gt;• &lt;b&gt;測定用マイク&lt;/b&gt;：すべての画面で測定されます。&lt;br&gt;• &lt;b&gt;リファレンス信号&lt;/b&gt;：音響システムに送っている信号を出力から戻したものです。伝達関数とディレイに必要です。&lt;br&gt;• &lt;b&gt;使用しない&lt;/b&gt;：無視されます。&lt;br&gt;&lt;br&gt;&lt;b&gt;知っておくと便利&lt;/b&gt;&lt;br&gt;測定中は設定を表示するだけです。変更するには先に停止してください（&lt;b&gt;■ 停止&lt;/b&gt;）。&lt;b&gt;OK&lt;/b&gt; を押すと、新しい設定で測定が再び始まります。</translation>
    </message>
    <message>
        <source>Show (input)</source>
        <translation>表示（入力）</translation>
    </message>
    <message>
        <source>&lt;b&gt;What does it do?&lt;/b&gt;&lt;br&gt;Draws this input in the graphs of the spectrum and transfer-function screens, or hides it. The choice is kept for each input.&lt;br&gt;&lt;br&gt;&lt;b&gt;Good to know&lt;/b&gt;&lt;br&gt;• At first measurement mics are shown and other inputs (such as the reference) are hidden.&lt;br&gt;• A hidden mic is not captured with &lt;b&gt;＋ Capture&lt;/b&gt;, but it still counts in the &lt;b&gt;Mic average&lt;/b&gt;.&lt;br&gt;• On the &lt;b&gt;Mic average&lt;/b&gt; card, &lt;b&gt;Show&lt;/b&gt; switches the average curve of the spectrum screen.</source>
        <translation>&lt;b&gt;何をするか&lt;/b&gt;&lt;br&gt;この入力を、スペクトルと伝達関数の画面のグラフに描くか、隠すかを切り替えます。選択は入力ごとに保存されます。&lt;br&gt;&lt;br&gt;&lt;b&gt;知っておくと便利&lt;/b&gt;&lt;br&gt;• 最初は、測定用マイクは表示され、それ以外の入力（リファレンスなど）は隠されています。&lt;br&gt;• 隠したマイクは &lt;b&gt;＋ キャプチャ&lt;/b&gt; ではキャプチャされませんが、&lt;b&gt;マイク平均&lt;/b&gt; には含まれます。&lt;br&gt;• &lt;b&gt;マイク平均&lt;/b&gt; のカードでは、&lt;b&gt;表示&lt;/b&gt; でスペクトルの画面の平均の曲線を切り替えます。</translation>
    </message>
    <message>
        <source>▶ Generate / ■ Stop</source>
        <translation>▶ 発生 / ■ 停止</translation>
    </message>
    <message>
        <source>&lt;b&gt;What does it do?&lt;/b&gt;&lt;br&gt;&lt;b&gt;▶ Generate&lt;/b&gt; plays the chosen test signal on the outputs ticked under &lt;b&gt;Output to&lt;/b&gt;; &lt;b&gt;■ Stop&lt;/b&gt; ends it.&lt;br&gt;&lt;br&gt;&lt;b&gt;Good to know&lt;/b&gt;&lt;br&gt;• The button works only while measuring and when at least one output exists.&lt;br&gt;• Stopping the measurement also stops the signal.&lt;br&gt;• Turn the amplifier down before the first start and raise the level slowly.</source>
        <translation>&lt;b&gt;何をするか&lt;/b&gt;&lt;br&gt;&lt;b&gt;▶ 発生&lt;/b&gt; は、選んだテスト信号を &lt;b&gt;出力先&lt;/b&gt; でチェックした出力に出します。&lt;b&gt;■ 停止&lt;/b&gt; で止めます。&lt;br&gt;&lt;br&gt;&lt;b&gt;知っておくと便利&lt;/b&gt;&lt;br&gt;• このボタンは、測定中で、出力が少なくとも1つあるときだけ使えます。&lt;br&gt;• 測定を止めると信号も止まります。&lt;br&gt;• 最初に出す前にアンプを絞り、レベルはゆっくり上げてください。</translation>
    </message>
    <message>
        <source>Frequency (sine wave)</source>
        <translation>周波数（サイン波）</translation>
    </message>
    <message>
        <source>&lt;b&gt;What is it?&lt;/b&gt;&lt;br&gt;The frequency of the sine wave, from 10 to 20000 Hz (1000 Hz at first). The box is shown only when &lt;b&gt;Sine wave&lt;/b&gt; is chosen.&lt;br&gt;&lt;br&gt;&lt;b&gt;How to use it&lt;/b&gt;&lt;br&gt;Type a frequency, or hold an arrow key or arrow button: the steps speed up while held, and every step is heard at once. Slowly moving through the low frequencies helps to find rattles and buzzes.</source>
        <translation>&lt;b&gt;これは何？&lt;/b&gt;&lt;br&gt;サイン波の周波数で、10〜20000 Hz の範囲です（最初は 1000 Hz）。この欄は &lt;b&gt;サイン波&lt;/b&gt; を選んだときだけ表示されます。&lt;br&gt;&lt;br&gt;&lt;b&gt;使い方&lt;/b&gt;&lt;br&gt;周波数を入力するか、矢印キーや矢印ボタンを押し続けます。押し続けると刻みが速くなり、1刻みごとにすぐ音に反映されます。低域をゆっくり動かしていくと、びびり音やノイズの原因を探しやすくなります。</translation>
    </message>
    <message>
        <source>Output to</source>
        <translation>出力先</translation>
    </message>
    <message>
        <source>&lt;b&gt;What is it?&lt;/b&gt;&lt;br&gt;The outputs of the interface that carry the test signal. The menu lists every output (OUT1, OUT2, … with its name); tick one or more. The button shows the numbers of the ticked outputs, for example 1/2.&lt;br&gt;&lt;br&gt;&lt;b&gt;Good to know&lt;/b&gt;&lt;br&gt;• For the transfer function tick the output to the loudspeaker and the output wired back to the reference input.&lt;br&gt;• The choice is kept for each output device.&lt;br&gt;• &lt;b&gt;No output chosen&lt;/b&gt;: nothing is ticked. &lt;b&gt;No output&lt;/b&gt;: there is no output device; choose one in &lt;b&gt;I/O setup&lt;/b&gt;.</source>
        <translation>&lt;b&gt;これは何？&lt;/b&gt;&lt;br&gt;テスト信号を出すインターフェースの出力です。メニューにすべての出力（OUT1、OUT2、…と名前）が並ぶので、1つ以上にチェックを入れます。ボタンにはチェックした出力の番号が表示されます（例：1/2）。&lt;br&gt;&lt;br&gt;&lt;b&gt;知っておくと便利&lt;/b&gt;&lt;br&gt;• 伝達関数では、スピーカーへの出力と、リファレンス入力に戻している出力の両方にチェックを入れます。&lt;br&gt;• 選択は出力デバイスごとに保存されます。&lt;br&gt;• &lt;b&gt;出力が選ばれていません&lt;/b&gt;：何もチェックされていません。&lt;b&gt;出力なし&lt;/b&gt;：出力デバイスがありません。&lt;b&gt;I/O設定&lt;/b&gt; で選んでください。</translation>
    </message>
    <message>
        <source>Restart average</source>
        <translation>平均をやり直す</translation>
    </message>
    <message>
        <source>&lt;b&gt;What does it do?&lt;/b&gt;&lt;br&gt;Throws away the average of every input and starts it again from the next analysis. The button is shown when &lt;b&gt;Averaging&lt;/b&gt; is set to &lt;b&gt;Last 8 frame(s)&lt;/b&gt;, &lt;b&gt;Last 32 frame(s)&lt;/b&gt; or &lt;b&gt;Until reset&lt;/b&gt;.&lt;br&gt;&lt;br&gt;&lt;b&gt;When to use it&lt;/b&gt;&lt;br&gt;After something has changed (the mic was moved, the EQ was changed, the noise source was switched on), so that the average shows only the new situation.</source>
        <translation>&lt;b&gt;何をするか&lt;/b&gt;&lt;br&gt;すべての入力の平均を捨てて、次の解析から平均し直します。このボタンは、&lt;b&gt;平均化&lt;/b&gt; が &lt;b&gt;直近 8 フレーム&lt;/b&gt;、&lt;b&gt;直近 32 フレーム&lt;/b&gt;、&lt;b&gt;リセットまで&lt;/b&gt; のときに表示されます。&lt;br&gt;&lt;br&gt;&lt;b&gt;使う場面&lt;/b&gt;&lt;br&gt;マイクを動かした、EQ を変えた、音源を入れたなど、何かが変わったあとに押すと、平均が新しい状態だけを表すようになります。</translation>
    </message>
    <message>
        <source>Details</source>
        <translation>詳細</translation>
    </message>
    <message>
        <source>&lt;b&gt;What does it do?&lt;/b&gt;&lt;br&gt;Opens or closes the box of less-used settings of this screen. The box stays open or closed the next time.&lt;br&gt;&lt;br&gt;&lt;b&gt;What is inside&lt;/b&gt;&lt;br&gt;• Spectrum: &lt;b&gt;FFT size&lt;/b&gt;, &lt;b&gt;Window&lt;/b&gt;, &lt;b&gt;Weighting&lt;/b&gt;, &lt;b&gt;Level range&lt;/b&gt; and &lt;b&gt;Spectrogram input&lt;/b&gt;.&lt;br&gt;• Transfer function: &lt;b&gt;FFT size&lt;/b&gt;, &lt;b&gt;Magnitude range&lt;/b&gt; and the &lt;b&gt;Graphs&lt;/b&gt; buttons (&lt;b&gt;Phase&lt;/b&gt;, &lt;b&gt;Coherence&lt;/b&gt;, &lt;b&gt;Coherence on magnitude&lt;/b&gt;, &lt;b&gt;RTA&lt;/b&gt;, &lt;b&gt;Impulse response&lt;/b&gt;).</source>
        <translation>&lt;b&gt;何をするか&lt;/b&gt;&lt;br&gt;この画面の、あまり使わない設定の欄を開閉します。開いているか閉じているかは次回も保たれます。&lt;br&gt;&lt;br&gt;&lt;b&gt;中にあるもの&lt;/b&gt;&lt;br&gt;• スペクトル：&lt;b&gt;FFT サイズ&lt;/b&gt;、&lt;b&gt;窓関数&lt;/b&gt;、&lt;b&gt;重み付け&lt;/b&gt;、&lt;b&gt;レベル範囲&lt;/b&gt;、&lt;b&gt;スペクトログラムの入力&lt;/b&gt;。&lt;br&gt;• 伝達関数：&lt;b&gt;FFT サイズ&lt;/b&gt;、&lt;b&gt;振幅の範囲&lt;/b&gt;、&lt;b&gt;グラフ&lt;/b&gt; のボタン（&lt;b&gt;位相&lt;/b&gt;、&lt;b&gt;コヒーレンス&lt;/b&gt;、&lt;b&gt;振幅にコヒーレンス&lt;/b&gt;、&lt;b&gt;RTA&lt;/b&gt;、&lt;b&gt;インパルス応答&lt;/b&gt;）。</translation>
    </message>
    <message>
        <source>Spectrogram input</source>
        <translation>スペクトログラムの入力</translation>
    </message>
    <message>
        <source>&lt;b&gt;What is it?&lt;/b&gt;&lt;br&gt;The input whose history the spectrogram shows. Every input in use can be chosen, the reference too; at first it is the first measurement mic.&lt;br&gt;&lt;br&gt;&lt;b&gt;Good to know&lt;/b&gt;&lt;br&gt;Choosing another input clears the spectrogram and starts it again; the averages of the spectrum go on. The title of the spectrogram names the input. Its levels read in dB SPL only when that input is calibrated and every mic is calibrated.</source>
        <translation>&lt;b&gt;これは何？&lt;/b&gt;&lt;br&gt;スペクトログラムに変化を表示する入力です。リファレンスを含め、使用中のどの入力でも選べます。最初は1本目の測定用マイクです。&lt;br&gt;&lt;br&gt;&lt;b&gt;知っておくと便利&lt;/b&gt;&lt;br&gt;別の入力を選ぶとスペクトログラムは消去されて描き直しになりますが、スペクトルの平均は続きます。スペクトログラムのタイトルに入力名が表示されます。レベルが dB SPL で表示されるのは、その入力が校正済みで、しかもすべてのマイクが校正済みのときだけです。</translation>
    </message>
    <message>
        <source>Restart average (transfer function)</source>
        <translation>平均をやり直す（伝達関数）</translation>
    </message>
    <message>
        <source>&lt;b&gt;What does it do?&lt;/b&gt;&lt;br&gt;Throws away the averages of every mic and starts them again. The delays, the delay search and the levels are kept. The button is shown when &lt;b&gt;Averaging&lt;/b&gt; is set to &lt;b&gt;Last 8 frame(s)&lt;/b&gt;, &lt;b&gt;Last 32 frame(s)&lt;/b&gt; or &lt;b&gt;Until reset&lt;/b&gt;.&lt;br&gt;&lt;br&gt;&lt;b&gt;When to use it&lt;/b&gt;&lt;br&gt;After a change of EQ, of a loudspeaker or of the mic position, so that the curves show only the new situation.</source>
        <translation>&lt;b&gt;何をするか&lt;/b&gt;&lt;br&gt;すべてのマイクの平均を捨てて、最初から平均し直します。ディレイ、ディレイの検出、レベルはそのまま残ります。このボタンは、&lt;b&gt;平均化&lt;/b&gt; が &lt;b&gt;直近 8 フレーム&lt;/b&gt;、&lt;b&gt;直近 32 フレーム&lt;/b&gt;、&lt;b&gt;リセットまで&lt;/b&gt; のときに表示されます。&lt;br&gt;&lt;br&gt;&lt;b&gt;使う場面&lt;/b&gt;&lt;br&gt;EQ、スピーカー、マイク位置を変えたあとに押すと、曲線が新しい状態だけを表すようになります。</translation>
    </message>
    <message>
        <source>Auto (delay)</source>
        <translation>自動（ディレイ）</translation>
    </message>
    <message>
        <source>&lt;b&gt;What does it do?&lt;/b&gt;&lt;br&gt;With &lt;b&gt;Auto&lt;/b&gt; on (the default), Orvane checks the delay of every mic once a second and follows it when it changes, for example when the mic is moved. A new delay is taken over only when two checks in a row agree, so a single odd result changes nothing. With &lt;b&gt;Auto&lt;/b&gt; off the delay stays fixed and the &lt;b&gt;Find delay&lt;/b&gt; button appears.&lt;br&gt;&lt;br&gt;&lt;b&gt;When to turn it off&lt;/b&gt;&lt;br&gt;When the delay jumps between two arrivals (two loudspeakers, a strong reflection), or when the signal makes the search unsure, for example music with long echoes. Then find the delay once with &lt;b&gt;Find delay&lt;/b&gt;.&lt;br&gt;&lt;br&gt;&lt;b&gt;Good to know&lt;/b&gt;&lt;br&gt;A mic that has no delay yet is searched for anyway, also with &lt;b&gt;Auto&lt;/b&gt; off. Every change of the delay starts that mic&apos;s average again.</source>
        <translation>&lt;b&gt;何をするか&lt;/b&gt;&lt;br&gt;&lt;b&gt;自動&lt;/b&gt; がオン（既定）のとき、Orvane は各マイクのディレイを1秒ごとに確認し、マイクを動かしたときなど変わったときは追従します。新しいディレイは2回続けて一致したときだけ採用されるので、1回だけの外れた結果では何も変わりません。&lt;b&gt;自動&lt;/b&gt; をオフにするとディレイは固定され、&lt;b&gt;ディレイを検出&lt;/b&gt; ボタンが現れます。&lt;br&gt;&lt;br&gt;&lt;b&gt;オフにする場面&lt;/b&gt;&lt;br&gt;ディレイが2つの到達（2台のスピーカー、強い反射）の間で行き来するときや、長いエコーのある音楽など、信号のせいで検出が不確かなときです。その場合は &lt;b&gt;ディレイを検出&lt;/b&gt; で一度だけ求めます。&lt;br&gt;&lt;br&gt;&lt;b&gt;知っておくと便利&lt;/b&gt;&lt;br&gt;まだディレイのないマイクは、&lt;b&gt;自動&lt;/b&gt; がオフでも検出が行われます。ディレイが変わるたびに、そのマイクの平均は最初からやり直しになります。</translation>
    </message>
    <message>
        <source>Find delay</source>
        <translation>ディレイを検出</translation>
    </message>
    <message>
        <source>&lt;b&gt;What does it do?&lt;/b&gt;&lt;br&gt;Measures the delay between the reference signal and every mic now and applies it at once. The button is shown while &lt;b&gt;Auto&lt;/b&gt; is off.&lt;br&gt;&lt;br&gt;&lt;b&gt;Good to know&lt;/b&gt;&lt;br&gt;The search needs a few seconds of signal after the start. When no clear arrival is found, the delay shows &lt;b&gt;not found&lt;/b&gt; and the previous delay stays: check that the generator plays, that the loudspeaker is on and that the mic hears it.</source>
        <translation>&lt;b&gt;何をするか&lt;/b&gt;&lt;br&gt;リファレンス信号と各マイクの間のディレイをいま測り、すぐに適用します。このボタンは &lt;b&gt;自動&lt;/b&gt; がオフのときに表示されます。&lt;br&gt;&lt;br&gt;&lt;b&gt;知っておくと便利&lt;/b&gt;&lt;br&gt;検出には、開始から数秒分の信号が必要です。はっきりした到達が見つからないときはディレイに &lt;b&gt;未検出&lt;/b&gt; と表示され、それまでのディレイが残ります。シグナルジェネレーターが出ているか、スピーカーが鳴っているか、マイクにその音が届いているかを確認してください。</translation>
    </message>
    <message>
        <source>Magnitude range</source>
        <translation>振幅の範囲</translation>
    </message>
    <message>
        <source>&lt;b&gt;What is it?&lt;/b&gt;&lt;br&gt;The dB range of the magnitude graph around 0 dB.&lt;br&gt;&lt;br&gt;&lt;b&gt;The choices&lt;/b&gt;&lt;br&gt;• &lt;b&gt;±15 dB&lt;/b&gt;: grid every 5 dB, for fine EQ work.&lt;br&gt;• &lt;b&gt;±30 dB&lt;/b&gt;: grid every 10 dB, the default.&lt;br&gt;• &lt;b&gt;±60 dB&lt;/b&gt;: grid every 20 dB, for curves with deep dips or large level differences.&lt;br&gt;&lt;br&gt;&lt;b&gt;Tip&lt;/b&gt;&lt;br&gt;The fit button of the graph fits the range to the curves shown, and the zoom buttons and the wheel zoom further.</source>
        <translation>&lt;b&gt;これは何？&lt;/b&gt;&lt;br&gt;振幅グラフの、0 dB を中心とした dB の範囲です。&lt;br&gt;&lt;br&gt;&lt;b&gt;選択肢&lt;/b&gt;&lt;br&gt;• &lt;b&gt;±15 dB&lt;/b&gt;：5 dB ごとの目盛り。細かな EQ 作業に。&lt;br&gt;• &lt;b&gt;±30 dB&lt;/b&gt;：10 dB ごとの目盛り。既定です。&lt;br&gt;• &lt;b&gt;±60 dB&lt;/b&gt;：20 dB ごとの目盛り。深いディップや大きなレベル差がある曲線に。&lt;br&gt;&lt;br&gt;&lt;b&gt;ヒント&lt;/b&gt;&lt;br&gt;グラフのフィットボタンで範囲を表示中の曲線に合わせられます。拡大ボタンやホイールでさらに拡大できます。</translation>
    </message>
    <message>
        <source>Phase graph</source>
        <translation>位相グラフ</translation>
    </message>
    <message>
        <source>&lt;b&gt;What does it do?&lt;/b&gt;&lt;br&gt;The &lt;b&gt;Phase&lt;/b&gt; button shows or hides the phase graph under the magnitude (shown at first).&lt;br&gt;&lt;br&gt;&lt;b&gt;When to use it&lt;/b&gt;&lt;br&gt;To align loudspeakers and subwoofers, to check crossovers and polarity, and to see whether the delay is right. For EQ work alone the magnitude is enough; hiding the phase gives it more room.</source>
        <translation>&lt;b&gt;何をするか&lt;/b&gt;&lt;br&gt;&lt;b&gt;位相&lt;/b&gt; ボタンで、振幅の下の位相グラフを表示・非表示にします（最初は表示）。&lt;br&gt;&lt;br&gt;&lt;b&gt;使う場面&lt;/b&gt;&lt;br&gt;スピーカーやサブウーファーのタイミング合わせ、クロスオーバーや極性の確認、ディレイが正しいかの確認に使います。EQ 作業だけなら振幅で十分なので、位相を隠すと振幅のグラフを広く使えます。</translation>
    </message>
    <message>
        <source>Coherence graph</source>
        <translation>コヒーレンスグラフ</translation>
    </message>
    <message>
        <source>&lt;b&gt;What does it do?&lt;/b&gt;&lt;br&gt;The &lt;b&gt;Coherence&lt;/b&gt; button shows or hides the coherence graph (shown at first): how reliable the result is at each frequency, 100 % meaning fully reliable.&lt;br&gt;&lt;br&gt;&lt;b&gt;Good to know&lt;/b&gt;&lt;br&gt;Low values mean noise, reverberation or a missing signal. Even with the graph hidden, curves are drawn faint where the coherence is low, and &lt;b&gt;Coherence on magnitude&lt;/b&gt; can show it dashed on the magnitude graph.</source>
        <translation>&lt;b&gt;何をするか&lt;/b&gt;&lt;br&gt;&lt;b&gt;コヒーレンス&lt;/b&gt; ボタンで、コヒーレンスのグラフを表示・非表示にします（最初は表示）。各周波数で結果がどれだけ信頼できるかを示し、100 % は完全に信頼できることを表します。&lt;br&gt;&lt;br&gt;&lt;b&gt;知っておくと便利&lt;/b&gt;&lt;br&gt;値が低いのは、ノイズ、残響、信号の不足が原因です。グラフを隠していても、コヒーレンスの低いところは曲線が薄く描かれます。また &lt;b&gt;振幅にコヒーレンス&lt;/b&gt; で、振幅グラフに破線で表示することもできます。</translation>
    </message>
    <message>
        <source>A stored trace</source>
        <translation>保存したトレース</translation>
    </message>
    <message>
        <source>&lt;b&gt;What is it?&lt;/b&gt;&lt;br&gt;One kept transfer-function result. Point at the row to see when it was measured, with which mic and at which delay.&lt;br&gt;&lt;br&gt;&lt;b&gt;How to use it&lt;/b&gt;&lt;br&gt;• The colour button chooses the colour of its curve.&lt;br&gt;• Click the name to rename it.&lt;br&gt;• &lt;b&gt;Show&lt;/b&gt; draws it in the graphs or hides it.&lt;br&gt;• &lt;b&gt;Export…&lt;/b&gt; writes it as CSV (frequency, magnitude, phase, coherence) or as a text file for other programs.&lt;br&gt;• &lt;b&gt;Delete&lt;/b&gt; removes it for good, after asking.</source>
        <translation>&lt;b&gt;これは何？&lt;/b&gt;&lt;br&gt;残しておいた1つの伝達関数の結果です。行にマウスを重ねると、いつ、どのマイクで、どのディレイで測ったかが表示されます。&lt;br&gt;&lt;br&gt;&lt;b&gt;使い方&lt;/b&gt;&lt;br&gt;• 色ボタンで曲線の色を選びます。&lt;br&gt;• 名前をクリックすると名前を変更できます。&lt;br&gt;• &lt;b&gt;表示&lt;/b&gt; でグラフに描くか隠すかを切り替えます。&lt;br&gt;• &lt;b&gt;エクスポート…&lt;/b&gt; で、CSV（周波数、振幅、位相、コヒーレンス）またはほかのプログラム用のテキストファイルに書き出します。&lt;br&gt;• &lt;b&gt;削除&lt;/b&gt; は確認のあと、トレースを完全に削除します。</translation>
    </message>
    <message>
        <source>Import a trace</source>
        <translation>トレースのインポート</translation>
    </message>
    <message>
        <source>&lt;b&gt;What does it do?&lt;/b&gt;&lt;br&gt;&lt;b&gt;Import…&lt;/b&gt; reads a frequency response from a text or CSV file (.txt, .csv, .frd, .dat), for example an export of another measurement program or a loudspeaker maker&apos;s data, and adds it as a trace.&lt;br&gt;&lt;br&gt;&lt;b&gt;Good to know&lt;/b&gt;&lt;br&gt;• The file needs a column of frequencies and a column of dB values; a phase column is used when there is one.&lt;br&gt;• The trace is named after the file; its coherence counts as 100 %.&lt;br&gt;• When the file cannot be read, Orvane says why and nothing is added.</source>
        <translation>&lt;b&gt;何をするか&lt;/b&gt;&lt;br&gt;&lt;b&gt;インポート…&lt;/b&gt; は、テキストや CSV ファイル（.txt、.csv、.frd、.dat）から周波数特性を読み込み、トレースとして追加します。ほかの測定プログラムの書き出しや、スピーカーメーカーのデータなどに使えます。&lt;br&gt;&lt;br&gt;&lt;b&gt;知っておくと便利&lt;/b&gt;&lt;br&gt;• ファイルには周波数の列と dB 値の列が必要です。位相の列があれば使われます。&lt;br&gt;• トレースの名前はファイル名になり、コヒーレンスは 100 % として扱われます。&lt;br&gt;• 読み込めないときは理由が表示され、何も追加されません。</translation>
    </message>
    <message>
        <source>Average / difference</source>
        <translation>平均／差</translation>
    </message>
    <message>
        <source>&lt;b&gt;What does it do?&lt;/b&gt;&lt;br&gt;&lt;b&gt;Average / difference…&lt;/b&gt; makes a new trace from stored ones and adds it to the list (&lt;b&gt;Add the trace&lt;/b&gt;).&lt;br&gt;&lt;br&gt;&lt;b&gt;The choices&lt;/b&gt;&lt;br&gt;• &lt;b&gt;Average of the ticked traces&lt;/b&gt;: at least two traces, for example several mic positions, for a response of the whole listening area. The magnitudes are averaged in dB.&lt;br&gt;• &lt;b&gt;Difference of two traces&lt;/b&gt;: A − B, how many dB the first trace lies above the second at each frequency, for example to see what an EQ change did.&lt;br&gt;&lt;br&gt;&lt;b&gt;Good to know&lt;/b&gt;&lt;br&gt;The traces used stay as they are. The new trace has its own name (&quot;Average of 3 trace(s)&quot;, or both names with &quot;−&quot; between them) and colour.</source>
        <translation>&lt;b&gt;何をするか&lt;/b&gt;&lt;br&gt;&lt;b&gt;平均／差…&lt;/b&gt; は、保存したトレースから新しいトレースを作り、一覧に追加します（&lt;b&gt;トレースを追加&lt;/b&gt;）。&lt;br&gt;&lt;br&gt;&lt;b&gt;選択肢&lt;/b&gt;&lt;br&gt;• &lt;b&gt;チェックしたトレースの平均&lt;/b&gt;：2本以上のトレース（たとえば複数のマイク位置）から、客席全体の特性を作ります。振幅は dB で平均されます。&lt;br&gt;• &lt;b&gt;2本のトレースの差&lt;/b&gt;：A − B。各周波数で1本目が2本目より何 dB 上にあるかを示します。EQ の変更の効果を見るときなどに使います。&lt;br&gt;&lt;br&gt;&lt;b&gt;知っておくと便利&lt;/b&gt;&lt;br&gt;元のトレースはそのまま残ります。新しいトレースには独自の名前（「3 本のトレースの平均」、または2つの名前を「−」でつないだもの）と色が付きます。</translation>
    </message>
    <message>
        <source>Edit (meter)</source>
        <translation>編集（メーター）</translation>
    </message>
    <message>
        <source>&lt;b&gt;What does it do?&lt;/b&gt;&lt;br&gt;&lt;b&gt;Edit&lt;/b&gt; opens the menu of this meter:&lt;br&gt;• &lt;b&gt;Change…&lt;/b&gt;: input, reading, weighting and Leq time.&lt;br&gt;• &lt;b&gt;Move earlier&lt;/b&gt;, &lt;b&gt;Move later&lt;/b&gt;: change the order of the tiles.&lt;br&gt;• &lt;b&gt;Show large&lt;/b&gt;: larger figures for the main reading.&lt;br&gt;• &lt;b&gt;Remove&lt;/b&gt;: takes the meter away, after asking.&lt;br&gt;&lt;br&gt;&lt;b&gt;Good to know&lt;/b&gt;&lt;br&gt;Every change is kept at once, also for the next start. The buttons on the tile switch Fast, Slow and Leq and the weighting directly.</source>
        <translation>&lt;b&gt;何をするか&lt;/b&gt;&lt;br&gt;&lt;b&gt;編集&lt;/b&gt; でこのメーターのメニューを開きます。&lt;br&gt;• &lt;b&gt;変更…&lt;/b&gt;：入力、表示値、重み付け、Leq の時間を変えます。&lt;br&gt;• &lt;b&gt;前へ移動&lt;/b&gt;、&lt;b&gt;後ろへ移動&lt;/b&gt;：タイルの順番を変えます。&lt;br&gt;• &lt;b&gt;大きく表示&lt;/b&gt;：主な値を大きな文字で表示します。&lt;br&gt;• &lt;b&gt;削除&lt;/b&gt;：確認のあと、メーターを取り除きます。&lt;br&gt;&lt;br&gt;&lt;b&gt;知っておくと便利&lt;/b&gt;&lt;br&gt;変更はすぐに保存され、次回の起動にも引き継がれます。タイルのボタンで Fast・Slow・Leq と重み付けを直接切り替えることもできます。</translation>
    </message>
    <message>
        <source>Input (meter)</source>
        <translation>入力（メーター）</translation>
    </message>
    <message>
        <source>&lt;b&gt;What is it?&lt;/b&gt;&lt;br&gt;The input whose level the meter shows. Only inputs set to &quot;Measurement mic&quot; in &lt;b&gt;I/O setup&lt;/b&gt; are offered, and only while measuring; otherwise the list holds just the meter&apos;s own input.&lt;br&gt;&lt;br&gt;&lt;b&gt;Good to know&lt;/b&gt;&lt;br&gt;A meter keeps its input when that input is no longer a measurement mic: the tile then reads &quot;Input&quot; and the number and says &quot;Not a measurement mic now&quot; until the input is a mic again.</source>
        <translation>&lt;b&gt;これは何？&lt;/b&gt;&lt;br&gt;メーターがレベルを表示する入力です。&lt;b&gt;I/O設定&lt;/b&gt; で「測定用マイク」にした入力だけが、測定中に選べます。測定していないときは、そのメーター自身の入力だけが表示されます。&lt;br&gt;&lt;br&gt;&lt;b&gt;知っておくと便利&lt;/b&gt;&lt;br&gt;入力が測定用マイクでなくなっても、メーターはその入力を保ちます。その間タイルには「入力」と番号が表示され、再びマイクになるまで「現在は測定用マイクではありません」と表示されます。</translation>
    </message>
    <message>
        <source>Weighting (meter)</source>
        <translation>重み付け（メーター）</translation>
    </message>
    <message>
        <source>&lt;b&gt;The choices&lt;/b&gt;&lt;br&gt;• &lt;b&gt;A (as the ear hears; the usual one)&lt;/b&gt;: lowers the low frequencies strongly, like the ear at moderate levels. For noise, levels at events and exposure.&lt;br&gt;• &lt;b&gt;C (keeps the low frequencies)&lt;/b&gt;: nearly flat. For loud music with much bass and for peak levels (L&lt;sub&gt;Cpeak&lt;/sub&gt;).&lt;br&gt;• &lt;b&gt;Z (no weighting)&lt;/b&gt;: every frequency as measured, for technical checks.&lt;br&gt;&lt;br&gt;&lt;b&gt;Good to know&lt;/b&gt;&lt;br&gt;The difference between a C and an A reading of the same sound shows how much low-frequency energy there is. The buttons A, C and Z on the tile switch it directly.</source>
        <translation>&lt;b&gt;選択肢&lt;/b&gt;&lt;br&gt;• &lt;b&gt;A（耳の感じ方に近い。ふつうはこれ）&lt;/b&gt;：中程度の音量での耳のように、低域を大きく下げます。騒音、イベントでの音量、ばく露の評価に。&lt;br&gt;• &lt;b&gt;C（低域を残す）&lt;/b&gt;：ほぼ平坦です。低音の多い大音量の音楽やピークレベル（L&lt;sub&gt;Cpeak&lt;/sub&gt;）に。&lt;br&gt;• &lt;b&gt;Z（重み付けなし）&lt;/b&gt;：測ったままのすべての周波数。技術的な確認に。&lt;br&gt;&lt;br&gt;&lt;b&gt;知っておくと便利&lt;/b&gt;&lt;br&gt;同じ音の C 特性と A 特性の値の差から、低域のエネルギーがどれだけあるかが分かります。タイルの A、C、Z ボタンで直接切り替えられます。</translation>
    </message>
    <message>
        <source>Leq time</source>
        <translation>Leq の時間</translation>
    </message>
    <message>
        <source>&lt;b&gt;What is it?&lt;/b&gt;&lt;br&gt;The time over which a Leq meter averages: &lt;b&gt;Since the start&lt;/b&gt; (or since &lt;b&gt;Reset&lt;/b&gt;), or a moving window of the last 1 s, 10 s, 1 min, 5 min, 10 min, 15 min, 30 min or 1 h.&lt;br&gt;&lt;br&gt;&lt;b&gt;Good to know&lt;/b&gt;&lt;br&gt;The list is used only when the reading is Leq. A window shows as &quot;Filling&quot; on the tile until it is full; it is not affected by &lt;b&gt;Reset&lt;/b&gt;.</source>
        <translation>&lt;b&gt;これは何？&lt;/b&gt;&lt;br&gt;Leq のメーターが平均する時間です。&lt;b&gt;開始から&lt;/b&gt;（または &lt;b&gt;リセット&lt;/b&gt; から）か、直近 1 秒、10 秒、1 分、5 分、10 分、15 分、30 分、1 時間の移動する時間窓を選びます。&lt;br&gt;&lt;br&gt;&lt;b&gt;知っておくと便利&lt;/b&gt;&lt;br&gt;この一覧は、表示値が Leq のときだけ使われます。時間窓がいっぱいになるまでは、タイルにその埋まり具合が表示されます。&lt;b&gt;リセット&lt;/b&gt; の影響は受けません。</translation>
    </message>
    <message>
        <source>Show large</source>
        <translation>大きく表示</translation>
    </message>
    <message>
        <source>&lt;b&gt;What does it do?&lt;/b&gt;&lt;br&gt;Gives the meter larger figures and, where there is room, two columns of the tiles, so that the main reading can be read from a distance.&lt;br&gt;&lt;br&gt;&lt;b&gt;Good to know&lt;/b&gt;&lt;br&gt;On a narrow screen a large tile stays one column wide but keeps its larger figures. The same choice is in the tile&apos;s &lt;b&gt;Edit&lt;/b&gt; menu.</source>
        <translation>&lt;b&gt;何をするか&lt;/b&gt;&lt;br&gt;メーターの文字を大きくし、幅に余裕があればタイル2列分を使います。主な値を離れた場所からでも読めるようになります。&lt;br&gt;&lt;br&gt;&lt;b&gt;知っておくと便利&lt;/b&gt;&lt;br&gt;画面の幅が狭いときは、大きなタイルも1列の幅のままですが、大きな文字は保たれます。同じ設定はタイルの &lt;b&gt;編集&lt;/b&gt; メニューにもあります。</translation>
    </message>
    <message>
        <source>Audio system</source>
        <translation>オーディオシステム</translation>
    </message>
    <message>
        <source>&lt;b&gt;What is it?&lt;/b&gt;&lt;br&gt;The way Orvane talks to your audio interface. A computer offers several audio systems; the list shows those that are available here.&lt;br&gt;&lt;br&gt;&lt;b&gt;The choices&lt;/b&gt;&lt;br&gt;• &lt;b&gt;Manufacturer&apos;s driver (lowest latency)&lt;/b&gt;: the driver of the interface&apos;s maker. The best choice when it is installed. The buffer size is then set in the driver&apos;s own window (&lt;b&gt;Driver settings…&lt;/b&gt;).&lt;br&gt;• &lt;b&gt;Windows audio, exclusive (device directly)&lt;/b&gt;: Orvane uses the device alone, without the Windows mixer. A good choice when there is no maker&apos;s driver.&lt;br&gt;• &lt;b&gt;Windows audio, shared (through the Windows mixer)&lt;/b&gt;: works with every device, and other programs can play at the same time.&lt;br&gt;• &lt;b&gt;DirectSound (older Windows audio)&lt;/b&gt;: only when nothing else works.&lt;br&gt;On other operating systems the list shows the audio systems found there.&lt;br&gt;&lt;br&gt;&lt;b&gt;Good to know&lt;/b&gt;&lt;br&gt;Choosing another audio system lists its devices again, picks its default devices and goes back to 48 kHz. When a system finds no device, a note below the list says so: connect the interface, switch it on and check that its driver is installed.</source>
        <translation>&lt;b&gt;これは何？&lt;/b&gt;&lt;br&gt;Orvane がオーディオインターフェースとやり取りする方式です。コンピューターには複数のオーディオシステムがあり、この一覧にはここで使えるものが表示されます。&lt;br&gt;&lt;br&gt;&lt;b&gt;選択肢&lt;/b&gt;&lt;br&gt;• &lt;b&gt;メーカー製ドライバー（最小レイテンシー）&lt;/b&gt;：インターフェースのメーカーが提供するドライバーです。インストールされていれば最適です。バッファサイズはドライバー自身の画面（&lt;b&gt;ドライバー設定…&lt;/b&gt;）で設定します。&lt;br&gt;• &lt;b&gt;Windows オーディオ（排他、デバイスを直接使用）&lt;/b&gt;：Windows のミキサーを通さず、Orvane がデバイスを単独で使います。メーカー製ドライバーがない場合に適しています。&lt;br&gt;• &lt;b&gt;Windows オーディオ（共有、Windows ミキサー経由）&lt;/b&gt;：どのデバイスでも使え、ほかのプログラムも同時に音を出せます。&lt;br&gt;• &lt;b&gt;DirectSound（旧来の Windows オーディオ）&lt;/b&gt;：ほかの方式が使えないときだけ選びます。&lt;br&gt;ほかの OS では、そこで見つかったオーディオシステムが表示されます。&lt;br&gt;&lt;br&gt;&lt;b&gt;知っておくと便利&lt;/b&gt;&lt;br&gt;オーディオシステムを切り替えると、そのデバイスが改めて一覧に並び、既定のデバイスが選ばれ、サンプルレートは 48 kHz に戻ります。デバイスが見つからないときは一覧の下に注意が表示されます。インターフェースを接続して電源を入れ、ドライバーがインストールされているか確認してください。</translation>
    </message>
    <message>
        <source>Driver settings</source>
        <translation>ドライバー設定</translation>
    </message>
    <message>
        <source>&lt;b&gt;What is it?&lt;/b&gt;&lt;br&gt;The &lt;b&gt;Driver settings…&lt;/b&gt; button opens the settings window of the manufacturer&apos;s driver, where the buffer size, the clock and the sample rate of the interface are set. It appears only for an audio system whose driver has such a window (the manufacturer&apos;s driver).&lt;br&gt;&lt;br&gt;&lt;b&gt;How to use it&lt;/b&gt;&lt;br&gt;1. Choose the input device (and the output device).&lt;br&gt;2. Press &lt;b&gt;Driver settings…&lt;/b&gt;: the window of the driver of the input device opens (of the output device when no input device is chosen).&lt;br&gt;3. Set the buffer size there; with this audio system the &lt;b&gt;Buffer size&lt;/b&gt; list of Orvane is greyed out, because the driver sets it itself.&lt;br&gt;&lt;br&gt;&lt;b&gt;Good to know&lt;/b&gt;&lt;br&gt;The settings belong to the driver and are kept by it. When the window cannot be opened, Orvane shows the reason in a message.</source>
        <translation>&lt;b&gt;これは何？&lt;/b&gt;&lt;br&gt;&lt;b&gt;ドライバー設定…&lt;/b&gt; ボタンは、メーカー製ドライバーの設定画面を開きます。インターフェースのバッファサイズ、クロック、サンプルレートはそこで設定します。このボタンは、ドライバーに設定画面があるオーディオシステム（メーカー製ドライバー）のときだけ表示されます。&lt;br&gt;&lt;br&gt;&lt;b&gt;使い方&lt;/b&gt;&lt;br&gt;1. 入力デバイス（と出力デバイス）を選びます。&lt;br&gt;2. &lt;b&gt;ドライバー設定…&lt;/b&gt; を押すと、入力デバイスのドライバーの画面が開きます（入力デバイスが選ばれていないときは出力デバイスのもの）。&lt;br&gt;3. バッファサイズはそこで設定します。このオーディオシステムではドライバー自身が決めるため、Orvane の &lt;b&gt;バッファサイズ&lt;/b&gt; の一覧は選べなくなっています。&lt;br&gt;&lt;br&gt;&lt;b&gt;知っておくと便利&lt;/b&gt;&lt;br&gt;設定はドライバーに属し、ドライバーが保持します。画面を開けなかったときは、その理由がメッセージで表示されます。</translation>
    </message>
    <message>
        <source>Input device</source>
        <translation>入力デバイス</translation>
    </message>
    <message>
        <source>&lt;b&gt;What is it?&lt;/b&gt;&lt;br&gt;The device whose inputs carry the measurement microphone and the reference signal, normally your audio interface. Each entry shows the number of inputs, for example &quot;(2 inputs)&quot;.&lt;br&gt;&lt;br&gt;&lt;b&gt;How to use it&lt;/b&gt;&lt;br&gt;Choose the audio interface, and choose the same interface as the &lt;b&gt;Output device&lt;/b&gt;. The table of inputs below then lists its inputs, and the &lt;b&gt;Sample rate&lt;/b&gt; list offers the rates of this device.&lt;br&gt;&lt;br&gt;&lt;b&gt;Good to know&lt;/b&gt;&lt;br&gt;A device that was chosen before but is not connected now appears as &quot;(not found)&quot; and stays chosen, so that its settings are not lost. Connect it, or choose another device.&lt;br&gt;&lt;br&gt;&lt;b&gt;Common mistakes&lt;/b&gt;&lt;br&gt;• Choosing the computer&apos;s built-in microphone or a webcam instead of the interface.&lt;br&gt;• Choosing different devices for input and output.</source>
        <translation>&lt;b&gt;これは何？&lt;/b&gt;&lt;br&gt;測定用マイクとリファレンス信号が入力されるデバイスで、通常はお使いのオーディオインターフェースです。各項目には入力数が表示されます（例：「（入力 2）」）。&lt;br&gt;&lt;br&gt;&lt;b&gt;使い方&lt;/b&gt;&lt;br&gt;オーディオインターフェースを選び、&lt;b&gt;出力デバイス&lt;/b&gt; にも同じインターフェースを選びます。すると下の入力の表にその入力が並び、&lt;b&gt;サンプルレート&lt;/b&gt; の一覧にはこのデバイスのレートが表示されます。&lt;br&gt;&lt;br&gt;&lt;b&gt;知っておくと便利&lt;/b&gt;&lt;br&gt;以前に選んだデバイスが今は接続されていない場合、「（見つかりません）」と表示されたまま選択が保たれるので、その設定は失われません。接続するか、別のデバイスを選んでください。&lt;br&gt;&lt;br&gt;&lt;b&gt;よくある間違い&lt;/b&gt;&lt;br&gt;• インターフェースではなく、コンピューター内蔵のマイクや Web カメラを選んでいる。&lt;br&gt;• 入力と出力に別々のデバイスを選んでいる。</translation>
    </message>
    <message>
        <source>Output device</source>
        <translation>出力デバイス</translation>
    </message>
    <message>
        <source>&lt;b&gt;What is it?&lt;/b&gt;&lt;br&gt;The device that plays the test signal of the signal generator (for example pink noise or a sweep), normally the same audio interface as the input device.&lt;br&gt;&lt;br&gt;&lt;b&gt;Which one to choose&lt;/b&gt;&lt;br&gt;• The &lt;b&gt;same device as the input&lt;/b&gt;: the usual choice.&lt;br&gt;• &lt;b&gt;(No output)&lt;/b&gt;: for measuring without the signal generator, for example the spectrum or the sound level of music that is already playing.&lt;br&gt;&lt;br&gt;&lt;b&gt;Why the same device?&lt;/b&gt;&lt;br&gt;Two devices run on different word clocks, and the measurement would drift. When input and output are different devices, a warning appears and &lt;b&gt;OK&lt;/b&gt; (in the setup wizard: &lt;b&gt;Next&lt;/b&gt;) stays disabled until a matching output or &lt;b&gt;(No output)&lt;/b&gt; is chosen.</source>
        <translation>&lt;b&gt;これは何？&lt;/b&gt;&lt;br&gt;シグナルジェネレーターのテスト信号（ピンクノイズやスイープなど）を出力するデバイスで、通常は入力デバイスと同じオーディオインターフェースです。&lt;br&gt;&lt;br&gt;&lt;b&gt;どれを選ぶか&lt;/b&gt;&lt;br&gt;• &lt;b&gt;入力と同じデバイス&lt;/b&gt;：通常はこれを選びます。&lt;br&gt;• &lt;b&gt;（出力なし）&lt;/b&gt;：シグナルジェネレーターを使わずに測定する場合。たとえば、すでに流れている音楽のスペクトルや音圧レベルを測るときです。&lt;br&gt;&lt;br&gt;&lt;b&gt;なぜ同じデバイスなのか&lt;/b&gt;&lt;br&gt;2 台のデバイスはそれぞれ別のワードクロックで動くため、測定がずれていきます。入力と出力が別のデバイスのときは警告が表示され、合う出力か &lt;b&gt;（出力なし）&lt;/b&gt; を選ぶまで &lt;b&gt;OK&lt;/b&gt;（セットアップウィザードでは &lt;b&gt;次へ&lt;/b&gt;）は押せません。</translation>
    </message>
    <message>
        <source>Sample rate</source>
        <translation>サンプルレート</translation>
    </message>
    <message>
        <source>&lt;b&gt;What is it?&lt;/b&gt;&lt;br&gt;How many times per second each input and output is sampled. The list shows the rates of the input device from 44.1 kHz up (for example 44.1, 48, 96, 192 kHz).&lt;br&gt;&lt;br&gt;&lt;b&gt;Which one to choose&lt;/b&gt;&lt;br&gt;• &lt;b&gt;48 kHz&lt;/b&gt;: the usual choice; it covers the whole audible range.&lt;br&gt;• &lt;b&gt;44.1 kHz&lt;/b&gt;: when the interface is fixed to it.&lt;br&gt;• &lt;b&gt;96 kHz&lt;/b&gt; and higher: rarely needed for acoustic measurements.&lt;br&gt;&lt;br&gt;&lt;b&gt;Good to know&lt;/b&gt;&lt;br&gt;When you choose another input device, the rate chosen so far is kept if the new device offers it; otherwise 48 kHz is chosen when possible.</source>
        <translation>&lt;b&gt;これは何？&lt;/b&gt;&lt;br&gt;各入力と出力を 1 秒間に何回サンプリングするかを表します。一覧には入力デバイスが対応するレートのうち 44.1 kHz 以上のもの（例：44.1、48、96、192 kHz）が表示されます。&lt;br&gt;&lt;br&gt;&lt;b&gt;どれを選ぶか&lt;/b&gt;&lt;br&gt;• &lt;b&gt;48 kHz&lt;/b&gt;：通常はこれを選びます。可聴帯域全体をカバーします。&lt;br&gt;• &lt;b&gt;44.1 kHz&lt;/b&gt;：インターフェースがこのレートに固定されている場合。&lt;br&gt;• &lt;b&gt;96 kHz&lt;/b&gt; 以上：音響測定で必要になることはほとんどありません。&lt;br&gt;&lt;br&gt;&lt;b&gt;知っておくと便利&lt;/b&gt;&lt;br&gt;別の入力デバイスを選んだとき、新しいデバイスが対応していれば、それまでのレートがそのまま使われます。対応していなければ、可能な限り 48 kHz が選ばれます。</translation>
    </message>
    <message>
        <source>Buffer size</source>
        <translation>バッファサイズ</translation>
    </message>
    <message>
        <source>&lt;b&gt;What is it?&lt;/b&gt;&lt;br&gt;How many samples the audio system passes to Orvane at a time: 64 to 4096 samples, 512 by default. Larger buffers are safer against dropouts. Smaller buffers react faster.&lt;br&gt;&lt;br&gt;&lt;b&gt;Which one to choose&lt;/b&gt;&lt;br&gt;For measuring, a short delay hardly matters, but a dropout spoils the measurement. &lt;b&gt;512 samples&lt;/b&gt; suits most computers; choose a larger buffer when the sound has clicks or gaps.&lt;br&gt;&lt;br&gt;&lt;b&gt;Good to know&lt;/b&gt;&lt;br&gt;Some audio systems set the buffer size themselves; the list is then greyed out. With the manufacturer&apos;s driver, set it in &lt;b&gt;Driver settings…&lt;/b&gt;.</source>
        <translation>&lt;b&gt;これは何？&lt;/b&gt;&lt;br&gt;オーディオシステムが一度に Orvane へ渡すサンプル数です。64～4096 サンプルで、既定は 512 です。大きいバッファほど音切れに強く、小さいバッファほど反応が速くなります。&lt;br&gt;&lt;br&gt;&lt;b&gt;どれを選ぶか&lt;/b&gt;&lt;br&gt;測定では多少の遅れはほとんど問題になりませんが、音切れは測定を台無しにします。たいていのコンピューターでは &lt;b&gt;512 サンプル&lt;/b&gt; で十分です。プチノイズや途切れが出るときは大きくしてください。&lt;br&gt;&lt;br&gt;&lt;b&gt;知っておくと便利&lt;/b&gt;&lt;br&gt;オーディオシステムによってはバッファサイズを自分で決めるため、一覧が選べなくなります。メーカー製ドライバーの場合は &lt;b&gt;ドライバー設定…&lt;/b&gt; で設定します。</translation>
    </message>
    <message>
        <source>Input name</source>
        <translation>入力名</translation>
    </message>
    <message>
        <source>&lt;b&gt;What is it?&lt;/b&gt;&lt;br&gt;Your own name for an input of the input device, for example &quot;FOH mic&quot; or &quot;Loop&quot;. The name appears on the input cards, in the graphs, the meters and the logs.&lt;br&gt;&lt;br&gt;&lt;b&gt;How to use it&lt;/b&gt;&lt;br&gt;Double-click the &lt;b&gt;Name&lt;/b&gt; cell of an input and type. Leave it empty to use the automatic name (&quot;In 1&quot;, &quot;In 2&quot;, …). Spaces at the start and the end are removed.&lt;br&gt;&lt;br&gt;&lt;b&gt;Good to know&lt;/b&gt;&lt;br&gt;Names are kept per device: another interface has its own names. Typed names are stored when you press &lt;b&gt;OK&lt;/b&gt;.</source>
        <translation>&lt;b&gt;これは何？&lt;/b&gt;&lt;br&gt;入力デバイスの各入力に付ける名前です（例：「FOH マイク」「ループ」）。名前は入力カード、グラフ、メーター、ログに表示されます。&lt;br&gt;&lt;br&gt;&lt;b&gt;使い方&lt;/b&gt;&lt;br&gt;入力の &lt;b&gt;名前&lt;/b&gt; のセルをダブルクリックして入力します。空欄にすると自動の名前（「In 1」「In 2」…）が使われます。前後の空白は取り除かれます。&lt;br&gt;&lt;br&gt;&lt;b&gt;知っておくと便利&lt;/b&gt;&lt;br&gt;名前はデバイスごとに保存され、別のインターフェースには別の名前が付きます。入力した名前は &lt;b&gt;OK&lt;/b&gt; を押したときに保存されます。</translation>
    </message>
    <message>
        <source>Use of the input</source>
        <translation>入力の用途</translation>
    </message>
    <message>
        <source>&lt;b&gt;What is it?&lt;/b&gt;&lt;br&gt;What each input carries. Orvane analyses the inputs by their use.&lt;br&gt;&lt;br&gt;&lt;b&gt;The choices&lt;/b&gt;&lt;br&gt;• &lt;b&gt;Measurement mic&lt;/b&gt;: a microphone; its signal is shown in the spectrum, the sound level and the transfer function.&lt;br&gt;• &lt;b&gt;Reference signal&lt;/b&gt;: the test signal brought back from an output (or from the mixer) by a cable. The transfer function compares the microphone with it.&lt;br&gt;• &lt;b&gt;Not used&lt;/b&gt;: the input is ignored.&lt;br&gt;&lt;br&gt;&lt;b&gt;Good to know&lt;/b&gt;&lt;br&gt;By default IN 1 is a measurement mic and IN 2 the reference signal. The spectrum and the sound level need only a measurement mic; the transfer function and the delay need a reference signal as well.&lt;br&gt;&lt;br&gt;&lt;b&gt;Common mistakes&lt;/b&gt;&lt;br&gt;• Switching on +48V (phantom power) for the reference input.&lt;br&gt;• Setting the reference input to &quot;Measurement mic&quot;: the transfer function then has no reference.</source>
        <translation>&lt;b&gt;これは何？&lt;/b&gt;&lt;br&gt;各入力に何がつながっているかを指定します。Orvane は用途に応じて入力を解析します。&lt;br&gt;&lt;br&gt;&lt;b&gt;選択肢&lt;/b&gt;&lt;br&gt;• &lt;b&gt;測定用マイク&lt;/b&gt;：マイクです。その信号はスペクトル、音圧レベル、伝達関数に表示されます。&lt;br&gt;• &lt;b&gt;リファレンス信号&lt;/b&gt;：出力（またはミキサー）からケーブルで戻したテスト信号です。伝達関数はマイクの信号をこれと比べます。&lt;br&gt;• &lt;b&gt;使用しない&lt;/b&gt;：この入力は無視されます。&lt;br&gt;&lt;br&gt;&lt;b&gt;知っておくと便利&lt;/b&gt;&lt;br&gt;既定では IN 1 が測定用マイク、IN 2 がリファレンス信号です。スペクトルと音圧レベルには測定用マイクだけで足りますが、伝達関数とディレイにはリファレンス信号も必要です。&lt;br&gt;&lt;br&gt;&lt;b&gt;よくある間違い&lt;/b&gt;&lt;br&gt;• リファレンス入力で +48V（ファンタム電源）をオンにしている。&lt;br&gt;• リファレンス入力を「測定用マイク」にしている。これでは伝達関数のリファレンスがありません。</translation>
    </message>
    <message>
        <source>Microphone on this input</source>
        <translation>この入力のマイク</translation>
    </message>
    <message>
        <source>&lt;b&gt;What is it?&lt;/b&gt;&lt;br&gt;The registered microphone that is plugged into this input. Orvane corrects the measurements of the input with the microphone&apos;s frequency response, and the SPL calibration can take its sensitivity.&lt;br&gt;&lt;br&gt;&lt;b&gt;How to use it&lt;/b&gt;&lt;br&gt;Choose the microphone from the list, or &lt;b&gt;None&lt;/b&gt;. The list is available only for inputs whose use is &lt;b&gt;Measurement mic&lt;/b&gt;. Register microphones first in &lt;b&gt;Measurement mic settings&lt;/b&gt;.&lt;br&gt;&lt;br&gt;&lt;b&gt;Good to know&lt;/b&gt;&lt;br&gt;Changing the microphone keeps the input&apos;s SPL calibration. When you really plugged in another microphone, calibrate the input again.</source>
        <translation>&lt;b&gt;これは何？&lt;/b&gt;&lt;br&gt;この入力に接続している登録済みのマイクです。Orvane はこの入力の測定値をマイクの周波数特性で補正し、SPL 校正ではその感度を利用できます。&lt;br&gt;&lt;br&gt;&lt;b&gt;使い方&lt;/b&gt;&lt;br&gt;一覧からマイクを選ぶか、&lt;b&gt;なし&lt;/b&gt; を選びます。一覧は用途が &lt;b&gt;測定用マイク&lt;/b&gt; の入力でだけ選べます。マイクは先に &lt;b&gt;測定用マイクの設定&lt;/b&gt; で登録してください。&lt;br&gt;&lt;br&gt;&lt;b&gt;知っておくと便利&lt;/b&gt;&lt;br&gt;マイクを変更しても、その入力の SPL 校正はそのまま残ります。実際に別のマイクに差し替えたときは、入力を校正し直してください。</translation>
    </message>
    <message>
        <source>Output name</source>
        <translation>出力名</translation>
    </message>
    <message>
        <source>&lt;b&gt;What is it?&lt;/b&gt;&lt;br&gt;Your own name for an output of the output device, for example &quot;Main L/R&quot; or &quot;Loop&quot;. The name is shown where you choose the outputs of the signal generator.&lt;br&gt;&lt;br&gt;&lt;b&gt;How to use it&lt;/b&gt;&lt;br&gt;Double-click the &lt;b&gt;Name&lt;/b&gt; cell of an output and type. Leave it empty to use the automatic name (&quot;Out 1&quot;, &quot;Out 2&quot;, …). Names are kept per device and stored when you press &lt;b&gt;OK&lt;/b&gt;.</source>
        <translation>&lt;b&gt;これは何？&lt;/b&gt;&lt;br&gt;出力デバイスの各出力に付ける名前です（例：「メイン L/R」「ループ」）。名前はシグナルジェネレーターの出力を選ぶところに表示されます。&lt;br&gt;&lt;br&gt;&lt;b&gt;使い方&lt;/b&gt;&lt;br&gt;出力の &lt;b&gt;名前&lt;/b&gt; のセルをダブルクリックして入力します。空欄にすると自動の名前（「Out 1」「Out 2」…）が使われます。名前はデバイスごとに、&lt;b&gt;OK&lt;/b&gt; を押したときに保存されます。</translation>
    </message>
    <message>
        <source>Setup wizard</source>
        <translation>セットアップウィザード</translation>
    </message>
    <message>
        <source>&lt;b&gt;What is it?&lt;/b&gt;&lt;br&gt;A guide in seven steps from the cables to the first measurement: language, equipment, audio interface, connections (with a drawing), a check of the signals, the calibration of the microphone, and the next steps.&lt;br&gt;&lt;br&gt;&lt;b&gt;Good to know&lt;/b&gt;&lt;br&gt;• It is a guide: everything can also be set in &lt;b&gt;I/O setup&lt;/b&gt; and changed there at any time.&lt;br&gt;• The connections are written into the I/O setup only when you finish with &lt;b&gt;Use these connections in the I/O setup&lt;/b&gt; ticked. &lt;b&gt;Cancel&lt;/b&gt; writes none of them.&lt;br&gt;• The language chosen on this page applies at once and stays, even after &lt;b&gt;Cancel&lt;/b&gt;.&lt;br&gt;• You can run the wizard again at any time from the menu (&lt;b&gt;Setup wizard…&lt;/b&gt;).</source>
        <translation>&lt;b&gt;これは何？&lt;/b&gt;&lt;br&gt;ケーブルの接続から最初の測定までを 7 つのステップで案内します。言語、必要な機材、オーディオインターフェース、接続（図付き）、信号の確認、マイクの校正、次のステップです。&lt;br&gt;&lt;br&gt;&lt;b&gt;知っておくと便利&lt;/b&gt;&lt;br&gt;• これは案内です。すべて &lt;b&gt;I/O設定&lt;/b&gt; でも設定でき、いつでもそこで変更できます。&lt;br&gt;• 接続は、&lt;b&gt;この接続をI/O設定に使う&lt;/b&gt; にチェックを入れたまま完了したときだけ I/O設定に書き込まれます。&lt;b&gt;キャンセル&lt;/b&gt; では何も書き込まれません。&lt;br&gt;• このページで選んだ言語はすぐに適用され、&lt;b&gt;キャンセル&lt;/b&gt; してもそのまま残ります。&lt;br&gt;• ウィザードはメニュー（&lt;b&gt;セットアップウィザード…&lt;/b&gt;）からいつでも再実行できます。</translation>
    </message>
    <message>
        <source>Audio interface</source>
        <translation>オーディオインターフェース</translation>
    </message>
    <message>
        <source>&lt;b&gt;What is it?&lt;/b&gt;&lt;br&gt;The choice of the audio interface: choose it as the &lt;b&gt;input device&lt;/b&gt; and as the &lt;b&gt;output device&lt;/b&gt;. The outputs send the test signal (pink noise or a sweep) to the sound system and to the reference cable.&lt;br&gt;&lt;br&gt;&lt;b&gt;How to use it&lt;/b&gt;&lt;br&gt;Connect the interface to the computer and switch it on, then choose it in both lists. Each entry shows the number of inputs or outputs. &lt;b&gt;Next&lt;/b&gt; is enabled when the input device has inputs and the two devices can be used together.&lt;br&gt;&lt;br&gt;&lt;b&gt;Good to know&lt;/b&gt;&lt;br&gt;• Input and output must be the same device; otherwise a warning appears.&lt;br&gt;• For a measurement without the signal generator choose &lt;b&gt;(No output)&lt;/b&gt;.&lt;br&gt;• The audio system, the sample rate and the buffer size keep their defaults here; change them later in &lt;b&gt;I/O setup&lt;/b&gt;.</source>
        <translation>&lt;b&gt;これは何？&lt;/b&gt;&lt;br&gt;オーディオインターフェースを選ぶページです。&lt;b&gt;入力デバイス&lt;/b&gt; と &lt;b&gt;出力デバイス&lt;/b&gt; の両方にそれを選びます。出力はテスト信号（ピンクノイズやスイープ）をサウンドシステムとリファレンスケーブルへ送ります。&lt;br&gt;&lt;br&gt;&lt;b&gt;使い方&lt;/b&gt;&lt;br&gt;インターフェースをコンピューターに接続して電源を入れ、両方の一覧で選びます。各項目には入力数または出力数が表示されます。入力デバイスに入力があり、2 つのデバイスを一緒に使えるときに &lt;b&gt;次へ&lt;/b&gt; が押せるようになります。&lt;br&gt;&lt;br&gt;&lt;b&gt;知っておくと便利&lt;/b&gt;&lt;br&gt;• 入力と出力は同じデバイスにしてください。違うときは警告が表示されます。&lt;br&gt;• シグナルジェネレーターを使わずに測定するときは &lt;b&gt;（出力なし）&lt;/b&gt; を選びます。&lt;br&gt;• オーディオシステム、サンプルレート、バッファサイズはここでは既定値のままです。あとで &lt;b&gt;I/O設定&lt;/b&gt; で変更できます。</translation>
    </message>
    <message>
        <source>Measurement mic input</source>
        <translation>測定用マイクの入力</translation>
    </message>
    <message>
        <source>New microphone</source>
        <translation>新しいマイク</translation>
    </message>
    <message>
        <source>&lt;b&gt;What is it?&lt;/b&gt;&lt;br&gt;&lt;b&gt;＋  New microphone&lt;/b&gt; starts an empty form for a microphone that is not registered yet; its date is today.&lt;br&gt;&lt;br&gt;&lt;b&gt;How to use it&lt;/b&gt;&lt;br&gt;1. Enter the &lt;b&gt;Maker&lt;/b&gt; and the &lt;b&gt;Model&lt;/b&gt;; the &lt;b&gt;Name&lt;/b&gt; follows them by itself.&lt;br&gt;2. Enter what the data sheet says (sensitivity, frequency range…).&lt;br&gt;3. Give it a frequency response: read the maker&apos;s calibration file, trace the data sheet graph, or make it from the specifications.&lt;br&gt;4. Press &lt;b&gt;Save&lt;/b&gt;.&lt;br&gt;&lt;br&gt;&lt;b&gt;Good to know&lt;/b&gt;&lt;br&gt;Until you save, the new microphone is only in the form; the list shows it as &quot;(new)&quot; or by its name. Leaving it unsaved asks whether to save it.</source>
        <translation>&lt;b&gt;これは何？&lt;/b&gt;&lt;br&gt;&lt;b&gt;＋  新しいマイク&lt;/b&gt; は、まだ登録されていないマイクのための空のフォームを開きます。日付は今日になります。&lt;br&gt;&lt;br&gt;&lt;b&gt;使い方&lt;/b&gt;&lt;br&gt;1. &lt;b&gt;メーカー&lt;/b&gt; と &lt;b&gt;型番&lt;/b&gt; を入力します。&lt;b&gt;名前&lt;/b&gt; は自動でそれに合わせて入ります。&lt;br&gt;2. データシートの値（感度、周波数範囲など）を入力します。&lt;br&gt;3. 周波数特性を用意します。メーカーの校正ファイルを読み込むか、データシートのグラフをトレースするか、仕様から作成します。&lt;br&gt;4. &lt;b&gt;保存&lt;/b&gt; を押します。&lt;br&gt;&lt;br&gt;&lt;b&gt;知っておくと便利&lt;/b&gt;&lt;br&gt;保存するまで新しいマイクはフォームの中にだけあり、一覧には「（新規）」またはその名前で表示されます。保存せずに離れようとすると、保存するかどうかを確認されます。</translation>
    </message>
    <message>
        <source>Import a microphone</source>
        <translation>マイクのインポート</translation>
    </message>
    <message>
        <source>&lt;b&gt;What does it do?&lt;/b&gt;&lt;br&gt;&lt;b&gt;Import…&lt;/b&gt; reads a microphone file (Orvane microphone, .zvmic), for example one exported on another computer, and adds it to the list as a new microphone, with its response, sensitivity and specifications.&lt;br&gt;&lt;br&gt;&lt;b&gt;Good to know&lt;/b&gt;&lt;br&gt;• The imported microphone is stored at once; it does not replace a microphone of the same name. Importing the same file twice gives two entries.&lt;br&gt;• Calibration files of the maker (.txt, .cal, .frd…) are read with &lt;b&gt;Read calibration file…&lt;/b&gt; instead.</source>
        <translation>&lt;b&gt;何をするか&lt;/b&gt;&lt;br&gt;&lt;b&gt;インポート…&lt;/b&gt; はマイクファイル（Orvane マイク、.zvmic）を読み込みます。たとえば別のコンピューターでエクスポートしたファイルです。周波数特性、感度、仕様ごと新しいマイクとして一覧に追加されます。&lt;br&gt;&lt;br&gt;&lt;b&gt;知っておくと便利&lt;/b&gt;&lt;br&gt;• インポートしたマイクはすぐに保存されます。同じ名前のマイクを置き換えることはなく、同じファイルを 2 回インポートすると 2 つ登録されます。&lt;br&gt;• メーカーの校正ファイル（.txt、.cal、.frd など）は、代わりに &lt;b&gt;校正ファイルを読み込む…&lt;/b&gt; で読み込みます。</translation>
    </message>
    <message>
        <source>Export a microphone</source>
        <translation>マイクのエクスポート</translation>
    </message>
    <message>
        <source>&lt;b&gt;What does it do?&lt;/b&gt;&lt;br&gt;&lt;b&gt;Export…&lt;/b&gt; writes the chosen microphone to a microphone file (.zvmic): its name, sensitivity, specifications and frequency response. Use it as a backup, or to take the microphone to another computer (&lt;b&gt;Import…&lt;/b&gt; there).&lt;br&gt;&lt;br&gt;&lt;b&gt;Good to know&lt;/b&gt;&lt;br&gt;The file holds the microphone as it was last saved. When the form has unsaved changes, Orvane asks first whether to save them. A new microphone can be exported once it has been saved.</source>
        <translation>&lt;b&gt;何をするか&lt;/b&gt;&lt;br&gt;&lt;b&gt;エクスポート…&lt;/b&gt; は、選んでいるマイクをマイクファイル（.zvmic）に書き出します。名前、感度、仕様、周波数特性が含まれます。バックアップや、別のコンピューターへマイクを持っていくとき（そちらで &lt;b&gt;インポート…&lt;/b&gt;）に使います。&lt;br&gt;&lt;br&gt;&lt;b&gt;知っておくと便利&lt;/b&gt;&lt;br&gt;ファイルには最後に保存した状態のマイクが書き出されます。フォームに未保存の変更があるときは、先に保存するかどうかを確認されます。新しいマイクは、保存してからエクスポートできます。</translation>
    </message>
    <message>
        <source>Delete a microphone</source>
        <translation>マイクの削除</translation>
    </message>
    <message>
        <source>&lt;b&gt;What does it do?&lt;/b&gt;&lt;br&gt;Removes the chosen microphone from the list, after asking once.&lt;br&gt;&lt;br&gt;&lt;b&gt;Good to know&lt;/b&gt;&lt;br&gt;When inputs use the microphone, the question says on how many. The microphone is then taken off those inputs, and their sound pressure calibration made with it is removed too. It cannot be undone; export the microphone first if you may need it again.</source>
        <translation>&lt;b&gt;何をするか&lt;/b&gt;&lt;br&gt;選んでいるマイクを、一度確認したうえで一覧から削除します。&lt;br&gt;&lt;br&gt;&lt;b&gt;知っておくと便利&lt;/b&gt;&lt;br&gt;このマイクを使っている入力があるときは、その数が確認のメッセージに表示されます。削除するとマイクはそれらの入力から外れ、そのマイクで行った音圧校正も削除されます。元に戻せないので、あとで必要になりそうならエクスポートしておいてください。</translation>
    </message>
    <message>
        <source>Maker</source>
        <translation>メーカー</translation>
    </message>
    <message>
        <source>&lt;b&gt;What is it?&lt;/b&gt;&lt;br&gt;The manufacturer of the microphone, as printed on it or in its data sheet.&lt;br&gt;&lt;br&gt;&lt;b&gt;Good to know&lt;/b&gt;&lt;br&gt;As long as you have not typed a name of your own, the &lt;b&gt;Name&lt;/b&gt; is made from maker and model by itself.</source>
        <translation>&lt;b&gt;これは何？&lt;/b&gt;&lt;br&gt;マイクの製造元です。本体やデータシートに記載されているとおりに入力します。&lt;br&gt;&lt;br&gt;&lt;b&gt;知っておくと便利&lt;/b&gt;&lt;br&gt;自分で名前を入力していない間は、&lt;b&gt;名前&lt;/b&gt; がメーカーと型番から自動で作られます。</translation>
    </message>
    <message>
        <source>Model</source>
        <translation>型番</translation>
    </message>
    <message>
        <source>&lt;b&gt;What is it?&lt;/b&gt;&lt;br&gt;The model of the microphone, as printed on it or in its data sheet.&lt;br&gt;&lt;br&gt;&lt;b&gt;Good to know&lt;/b&gt;&lt;br&gt;As long as you have not typed a name of your own, the &lt;b&gt;Name&lt;/b&gt; is made from maker and model by itself. Saving needs at least a maker and model, or a name.</source>
        <translation>&lt;b&gt;これは何？&lt;/b&gt;&lt;br&gt;マイクの型番です。本体やデータシートに記載されているとおりに入力します。&lt;br&gt;&lt;br&gt;&lt;b&gt;知っておくと便利&lt;/b&gt;&lt;br&gt;自分で名前を入力していない間は、&lt;b&gt;名前&lt;/b&gt; がメーカーと型番から自動で作られます。保存するには、少なくともメーカーと型番、または名前が必要です。</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>名前</translation>
    </message>
    <message>
        <source>&lt;b&gt;What is it?&lt;/b&gt;&lt;br&gt;The name of the microphone in every list of the program: here, in the I/O setup, on the input cards and in reports.&lt;br&gt;&lt;br&gt;&lt;b&gt;How to use it&lt;/b&gt;&lt;br&gt;• Leave it as it is: it follows maker and model (&quot;Maker Model&quot;).&lt;br&gt;• Type your own name, for example &quot;Mic A (SN 1234)&quot;, when you have several microphones of one model. It then no longer follows maker and model; clear the field to make it follow again.&lt;br&gt;&lt;br&gt;&lt;b&gt;Good to know&lt;/b&gt;&lt;br&gt;A name left empty is saved as maker and model. With maker, model and name all empty, the microphone cannot be saved.</source>
        <translation>&lt;b&gt;これは何？&lt;/b&gt;&lt;br&gt;プログラム内のあらゆる一覧に表示されるマイクの名前です。この画面、I/O設定、入力カード、レポートなどに表示されます。&lt;br&gt;&lt;br&gt;&lt;b&gt;使い方&lt;/b&gt;&lt;br&gt;• そのままにしておくと、メーカーと型番（「メーカー 型番」）に合わせて変わります。&lt;br&gt;• 同じ型番のマイクが複数あるときは、「マイク A（SN 1234）」のように自分で名前を付けます。そうするとメーカーと型番には追従しなくなります。欄を空にすれば再び追従します。&lt;br&gt;&lt;br&gt;&lt;b&gt;知っておくと便利&lt;/b&gt;&lt;br&gt;名前を空欄のまま保存すると、メーカーと型番が名前になります。メーカー、型番、名前がすべて空欄だと保存できません。</translation>
    </message>
    <message>
        <source>Serial number</source>
        <translation>シリアル番号</translation>
    </message>
    <message>
        <source>&lt;b&gt;What is it?&lt;/b&gt;&lt;br&gt;The serial number of this particular microphone.&lt;br&gt;&lt;br&gt;&lt;b&gt;Good to know&lt;/b&gt;&lt;br&gt;A maker&apos;s calibration file belongs to one microphone, identified by its serial number. Enter it, and check that the calibration file you read is the one of this serial number: two microphones of the same model differ.</source>
        <translation>&lt;b&gt;これは何？&lt;/b&gt;&lt;br&gt;このマイク個体のシリアル番号です。&lt;br&gt;&lt;br&gt;&lt;b&gt;知っておくと便利&lt;/b&gt;&lt;br&gt;メーカーの校正ファイルは、シリアル番号で特定される 1 本のマイク専用です。シリアル番号を入力し、読み込む校正ファイルがこの番号のものか確認してください。同じ型番でも個体ごとに特性が違います。</translation>
    </message>
    <message>
        <source>Type</source>
        <translation>種類</translation>
    </message>
    <message>
        <source>&lt;b&gt;What is it?&lt;/b&gt;&lt;br&gt;The kind of microphone: &lt;b&gt;Not known&lt;/b&gt;, &lt;b&gt;Measurement microphone&lt;/b&gt;, &lt;b&gt;Condenser&lt;/b&gt;, &lt;b&gt;Electret condenser&lt;/b&gt;, &lt;b&gt;Dynamic&lt;/b&gt; or &lt;b&gt;Other&lt;/b&gt;.&lt;br&gt;&lt;br&gt;&lt;b&gt;Good to know&lt;/b&gt;&lt;br&gt;It is kept for your records and does not change the measurement. For measuring, a measurement microphone (omnidirectional, with a flat response) gives the most dependable results.</source>
        <translation>&lt;b&gt;これは何？&lt;/b&gt;&lt;br&gt;マイクの種類です：&lt;b&gt;不明&lt;/b&gt;、&lt;b&gt;測定用マイク&lt;/b&gt;、&lt;b&gt;コンデンサー&lt;/b&gt;、&lt;b&gt;エレクトレットコンデンサー&lt;/b&gt;、&lt;b&gt;ダイナミック&lt;/b&gt;、&lt;b&gt;その他&lt;/b&gt;。&lt;br&gt;&lt;br&gt;&lt;b&gt;知っておくと便利&lt;/b&gt;&lt;br&gt;記録用の項目で、測定には影響しません。測定には、測定用マイク（無指向性でフラットな特性）が最も信頼できる結果を出します。</translation>
    </message>
    <message>
        <source>Polar pattern</source>
        <translation>指向性</translation>
    </message>
    <message>
        <source>&lt;b&gt;What is it?&lt;/b&gt;&lt;br&gt;How the microphone picks up sound from different directions: &lt;b&gt;Not known&lt;/b&gt;, &lt;b&gt;Omnidirectional&lt;/b&gt;, &lt;b&gt;Cardioid&lt;/b&gt;, &lt;b&gt;Supercardioid&lt;/b&gt;, &lt;b&gt;Hypercardioid&lt;/b&gt;, &lt;b&gt;Figure-8&lt;/b&gt; or &lt;b&gt;Other&lt;/b&gt;.&lt;br&gt;&lt;br&gt;&lt;b&gt;Good to know&lt;/b&gt;&lt;br&gt;It is kept for your records and does not change the measurement. Measurement microphones are omnidirectional. With a directional microphone the response depends on the angle and the distance to the source, so its readings are only a guide.</source>
        <translation>&lt;b&gt;これは何？&lt;/b&gt;&lt;br&gt;マイクがどの方向からの音をどれだけ拾うかを表します：&lt;b&gt;不明&lt;/b&gt;、&lt;b&gt;無指向性&lt;/b&gt;、&lt;b&gt;単一指向性（カーディオイド）&lt;/b&gt;、&lt;b&gt;スーパーカーディオイド&lt;/b&gt;、&lt;b&gt;ハイパーカーディオイド&lt;/b&gt;、&lt;b&gt;双指向性&lt;/b&gt;、&lt;b&gt;その他&lt;/b&gt;。&lt;br&gt;&lt;br&gt;&lt;b&gt;知っておくと便利&lt;/b&gt;&lt;br&gt;記録用の項目で、測定には影響しません。測定用マイクは無指向性です。指向性マイクでは特性が音源への角度や距離で変わるため、その測定値は目安にとどまります。</translation>
    </message>
    <message>
        <source>Frequency range</source>
        <translation>周波数範囲</translation>
    </message>
    <message>
        <source>&lt;b&gt;What is it?&lt;/b&gt;&lt;br&gt;The frequency range stated in the data sheet, lower end – upper end in Hz, for example 50 – 15000 Hz.&lt;br&gt;&lt;br&gt;&lt;b&gt;How to use it&lt;/b&gt;&lt;br&gt;Enter both ends as the data sheet gives them. &lt;b&gt;Make the response from these specifications&lt;/b&gt; uses them for the roll-off at the two ends: with the stated &lt;b&gt;Tolerance&lt;/b&gt;, the made curve is down by that tolerance at these two frequencies. One end alone is enough when the data sheet gives only one.</source>
        <translation>&lt;b&gt;これは何？&lt;/b&gt;&lt;br&gt;データシートに記載された周波数範囲で、下限 – 上限を Hz で入力します（例：50 – 15000 Hz）。&lt;br&gt;&lt;br&gt;&lt;b&gt;使い方&lt;/b&gt;&lt;br&gt;データシートのとおりに両端を入力します。&lt;b&gt;この仕様から特性を作成&lt;/b&gt; では、両端の減衰にこの値を使います。記載の &lt;b&gt;許容差&lt;/b&gt; があれば、作成される曲線はこの 2 つの周波数でその許容差だけ下がります。データシートに片方しかないときは、片方だけでもかまいません。</translation>
    </message>
    <message>
        <source>Tolerance</source>
        <translation>許容差</translation>
    </message>
    <message>
        <source>&lt;b&gt;What is it?&lt;/b&gt;&lt;br&gt;The tolerance of the frequency range in the data sheet: the 3 of &quot;50 – 15000 Hz ±3 dB&quot;. The sign does not matter.&lt;br&gt;&lt;br&gt;&lt;b&gt;Good to know&lt;/b&gt;&lt;br&gt;It decides how far the curve made by &lt;b&gt;Make the response from these specifications&lt;/b&gt; falls at the ends of the range. Left empty, 3 dB is assumed, the most common value.</source>
        <translation>&lt;b&gt;これは何？&lt;/b&gt;&lt;br&gt;データシートに記載された周波数範囲の許容差です。「50 – 15000 Hz ±3 dB」の 3 にあたります。符号は関係ありません。&lt;br&gt;&lt;br&gt;&lt;b&gt;知っておくと便利&lt;/b&gt;&lt;br&gt;&lt;b&gt;この仕様から特性を作成&lt;/b&gt; で作る曲線が、範囲の両端でどれだけ下がるかを決めます。空欄の場合は、最も一般的な 3 dB とみなされます。</translation>
    </message>
    <message>
        <source>Sensitivity</source>
        <translation>感度</translation>
    </message>
    <message>
        <source>&lt;b&gt;What is it?&lt;/b&gt;&lt;br&gt;How much voltage the microphone gives at a sound pressure of 1 Pa (94 dB SPL), in &lt;b&gt;dBV/Pa&lt;/b&gt; or &lt;b&gt;mV/Pa&lt;/b&gt;, as the data sheet states it. Example: 12.5 mV/Pa is −38.1 dBV/Pa.&lt;br&gt;&lt;br&gt;&lt;b&gt;Good to know&lt;/b&gt;&lt;br&gt;• Switching the unit converts the value.&lt;br&gt;• In dBV/Pa the value is always negative; 56 is read as −56 dBV/Pa.&lt;br&gt;• The SPL calibration method &lt;b&gt;From the sensitivity&lt;/b&gt; takes this value for the microphone of the input.&lt;br&gt;• Reading a calibration file fills it in when the file states a sensitivity and the field is empty.&lt;br&gt;&lt;br&gt;&lt;b&gt;Note&lt;/b&gt;&lt;br&gt;A data sheet states a typical value; a single microphone may differ by a few dB. A sound calibrator is more exact.</source>
        <translation>&lt;b&gt;これは何？&lt;/b&gt;&lt;br&gt;音圧 1 Pa（94 dB SPL）のときにマイクが出す電圧で、データシートの記載どおり &lt;b&gt;dBV/Pa&lt;/b&gt; または &lt;b&gt;mV/Pa&lt;/b&gt; で入力します。例：12.5 mV/Pa は −38.1 dBV/Pa です。&lt;br&gt;&lt;br&gt;&lt;b&gt;知っておくと便利&lt;/b&gt;&lt;br&gt;• 単位を切り替えると値が換算されます。&lt;br&gt;• dBV/Pa の値は常に負です。56 と入力しても −56 dBV/Pa とみなされます。&lt;br&gt;• SPL 校正の &lt;b&gt;感度から&lt;/b&gt; では、入力に割り当てたマイクのこの値が使われます。&lt;br&gt;• 校正ファイルに感度が記載されていて、この欄が空のときは、ファイルを読み込むと自動で入ります。&lt;br&gt;&lt;br&gt;&lt;b&gt;注意&lt;/b&gt;&lt;br&gt;データシートの値は代表値で、個体によって数 dB 違うことがあります。音響校正器のほうが正確です。</translation>
    </message>
    <message>
        <source>Rise in the highs</source>
        <translation>高域の持ち上がり</translation>
    </message>
    <message>
        <source>&lt;b&gt;What is it?&lt;/b&gt;&lt;br&gt;A rise (or dip) in the high frequencies that the data sheet shows or states, as its height in dB and its centre frequency in Hz, for example +4 dB @ 5000 Hz. A dip is entered with a minus sign.&lt;br&gt;&lt;br&gt;&lt;b&gt;Good to know&lt;/b&gt;&lt;br&gt;&lt;b&gt;Make the response from these specifications&lt;/b&gt; adds it as a broad bump of about an octave and a half around that frequency. Leave it empty for a microphone that is flat in the highs.</source>
        <translation>&lt;b&gt;これは何？&lt;/b&gt;&lt;br&gt;データシートに示された高域の持ち上がり（または落ち込み）で、高さを dB、中心周波数を Hz で入力します（例：+4 dB @ 5000 Hz）。落ち込みはマイナスで入力します。&lt;br&gt;&lt;br&gt;&lt;b&gt;知っておくと便利&lt;/b&gt;&lt;br&gt;&lt;b&gt;この仕様から特性を作成&lt;/b&gt; では、この周波数を中心とした幅 1.5 オクターブほどのなだらかな山として加えられます。高域がフラットなマイクでは空欄のままにします。</translation>
    </message>
    <message>
        <source>Make the response from these specifications</source>
        <translation>この仕様から特性を作成</translation>
    </message>
    <message>
        <source>&lt;b&gt;What does it do?&lt;/b&gt;&lt;br&gt;Makes a rough frequency response from the numbers of the data sheet: flat in the middle, falling at the ends of the &lt;b&gt;Frequency range&lt;/b&gt; by the &lt;b&gt;Tolerance&lt;/b&gt;, with the &lt;b&gt;Rise in the highs&lt;/b&gt; when it is given. &lt;b&gt;How it was made&lt;/b&gt; becomes &quot;From the specifications (rough)&quot; and the date today.&lt;br&gt;&lt;br&gt;&lt;b&gt;When to use it&lt;/b&gt;&lt;br&gt;When neither a calibration file nor a graph of the response is available. It is better than no correction, but only a rough guide.&lt;br&gt;&lt;br&gt;&lt;b&gt;Good to know&lt;/b&gt;&lt;br&gt;At least one end of the frequency range is needed. A response that is already there is replaced only after you confirm. Press &lt;b&gt;Save&lt;/b&gt; to keep the result.</source>
        <translation>&lt;b&gt;何をするか&lt;/b&gt;&lt;br&gt;データシートの数値から大まかな周波数特性を作ります。中域はフラットで、&lt;b&gt;周波数範囲&lt;/b&gt; の両端で &lt;b&gt;許容差&lt;/b&gt; の分だけ下がり、&lt;b&gt;高域の持ち上がり&lt;/b&gt; が入力されていればそれも加わります。&lt;b&gt;作成方法&lt;/b&gt; は「仕様から（概算）」に、日付は今日になります。&lt;br&gt;&lt;br&gt;&lt;b&gt;使う場面&lt;/b&gt;&lt;br&gt;校正ファイルも特性グラフも手元にないとき。補正なしよりはましですが、あくまで大まかな目安です。&lt;br&gt;&lt;br&gt;&lt;b&gt;知っておくと便利&lt;/b&gt;&lt;br&gt;周波数範囲の少なくとも一方の端が必要です。すでに特性があるときは、確認してから置き換えます。結果を残すには &lt;b&gt;保存&lt;/b&gt; を押してください。</translation>
    </message>
    <message>
        <source>Read calibration file</source>
        <translation>校正ファイルの読み込み</translation>
    </message>
    <message>
        <source>&lt;b&gt;What does it do?&lt;/b&gt;&lt;br&gt;&lt;b&gt;Read calibration file…&lt;/b&gt; reads the calibration file that the maker supplies for this microphone (.txt, .cal, .frd, .csv, .mic): a frequency and a dB value on each line, sometimes a phase.&lt;br&gt;&lt;br&gt;&lt;b&gt;How to use it&lt;/b&gt;&lt;br&gt;1. Choose the file.&lt;br&gt;2. In the window &lt;b&gt;Calibration file&lt;/b&gt;, check the columns &lt;b&gt;Frequency&lt;/b&gt;, &lt;b&gt;Response (dB)&lt;/b&gt; and &lt;b&gt;Phase&lt;/b&gt;, and look at the curve.&lt;br&gt;3. When the file lists corrections to add instead of the response, tick &lt;b&gt;Values are corrections to add (reverse the sign)&lt;/b&gt;.&lt;br&gt;4. Press &lt;b&gt;Use this file&lt;/b&gt;, then &lt;b&gt;Save&lt;/b&gt;.&lt;br&gt;&lt;br&gt;&lt;b&gt;Good to know&lt;/b&gt;&lt;br&gt;&lt;b&gt;How it was made&lt;/b&gt; becomes &quot;Maker calibration&quot;, the source the file&apos;s name and the date the file&apos;s date. A sensitivity stated in the file is taken when the sensitivity field is empty.&lt;br&gt;&lt;br&gt;&lt;b&gt;Common mistakes&lt;/b&gt;&lt;br&gt;• The file of another microphone of the same model: check the serial number.&lt;br&gt;• A curve upside down (rising where the data sheet falls): the sign is reversed.</source>
        <translation>&lt;b&gt;何をするか&lt;/b&gt;&lt;br&gt;&lt;b&gt;校正ファイルを読み込む…&lt;/b&gt; は、メーカーがこのマイク用に提供している校正ファイル（.txt、.cal、.frd、.csv、.mic）を読み込みます。各行に周波数と dB 値があり、位相が含まれることもあります。&lt;br&gt;&lt;br&gt;&lt;b&gt;使い方&lt;/b&gt;&lt;br&gt;1. ファイルを選びます。&lt;br&gt;2. &lt;b&gt;校正ファイル&lt;/b&gt; の画面で、&lt;b&gt;周波数&lt;/b&gt;、&lt;b&gt;特性 (dB)&lt;/b&gt;、&lt;b&gt;位相&lt;/b&gt; の列を確認し、曲線を見ます。&lt;br&gt;3. ファイルが特性ではなく加える補正値を記載している場合は、&lt;b&gt;値は加える補正値（符号を反転）&lt;/b&gt; にチェックを入れます。&lt;br&gt;4. &lt;b&gt;このファイルを使う&lt;/b&gt; を押し、続けて &lt;b&gt;保存&lt;/b&gt; を押します。&lt;br&gt;&lt;br&gt;&lt;b&gt;知っておくと便利&lt;/b&gt;&lt;br&gt;&lt;b&gt;作成方法&lt;/b&gt; は「メーカー校正」に、出典はファイル名に、日付はファイルの日付になります。ファイルに感度が記載されていて感度の欄が空なら、その値が入ります。&lt;br&gt;&lt;br&gt;&lt;b&gt;よくある間違い&lt;/b&gt;&lt;br&gt;• 同じ型番の別のマイクのファイルを読み込んでいる。シリアル番号を確認してください。&lt;br&gt;• 曲線が上下逆になっている（データシートで下がるところが上がる）。符号が反転しています。</translation>
    </message>
    <message>
        <source>Trace the data sheet graph / edit</source>
        <translation>データシートのグラフをトレース／編集</translation>
    </message>
    <message>
        <source>&lt;b&gt;What does it do?&lt;/b&gt;&lt;br&gt;&lt;b&gt;Trace the data sheet graph / edit…&lt;/b&gt; opens the window &lt;b&gt;Microphone response&lt;/b&gt;. There you turn the response graph of the data sheet into points, or draw and correct the response by hand.&lt;br&gt;&lt;br&gt;&lt;b&gt;How to use it&lt;/b&gt;&lt;br&gt;1. &lt;b&gt;Open a picture of the data sheet…&lt;/b&gt; (a screenshot of the graph is enough).&lt;br&gt;2. &lt;b&gt;1  Line up the graph&lt;/b&gt;: put the markers A and B on the printed grid.&lt;br&gt;3. &lt;b&gt;2  Trace&lt;/b&gt;: &lt;b&gt;Trace automatically&lt;/b&gt;, then correct with the mouse.&lt;br&gt;4. &lt;b&gt;Use this response&lt;/b&gt;, then &lt;b&gt;Save&lt;/b&gt;.&lt;br&gt;&lt;br&gt;&lt;b&gt;Good to know&lt;/b&gt;&lt;br&gt;With a picture, &lt;b&gt;How it was made&lt;/b&gt; becomes &quot;Traced from the data sheet (guide)&quot;, the source the picture&apos;s name and the date today. Without a picture you can still draw or correct the present response by hand. When nothing was changed, the response stays exactly as it was.</source>
        <translation>&lt;b&gt;何をするか&lt;/b&gt;&lt;br&gt;&lt;b&gt;データシートのグラフをトレース／編集…&lt;/b&gt; は &lt;b&gt;マイクの特性&lt;/b&gt; 画面を開きます。そこでデータシートの特性グラフを点に変換したり、特性を手で描いたり修正したりします。&lt;br&gt;&lt;br&gt;&lt;b&gt;使い方&lt;/b&gt;&lt;br&gt;1. &lt;b&gt;データシートの画像を開く…&lt;/b&gt;（グラフのスクリーンショットで十分です）。&lt;br&gt;2. &lt;b&gt;1  グラフを合わせる&lt;/b&gt;：マーカー A と B を印刷されたグリッドに合わせます。&lt;br&gt;3. &lt;b&gt;2  トレース&lt;/b&gt;：&lt;b&gt;自動トレース&lt;/b&gt; のあと、マウスで修正します。&lt;br&gt;4. &lt;b&gt;この特性を使う&lt;/b&gt; を押し、続けて &lt;b&gt;保存&lt;/b&gt; を押します。&lt;br&gt;&lt;br&gt;&lt;b&gt;知っておくと便利&lt;/b&gt;&lt;br&gt;画像を使った場合、&lt;b&gt;作成方法&lt;/b&gt; は「データシートからトレース（目安）」に、出典は画像のファイル名に、日付は今日になります。画像がなくても、今の特性を手で描いたり修正したりできます。何も変更しなければ、特性は元のまま残ります。</translation>
    </message>
    <message>
        <source>Date</source>
        <translation>日付</translation>
    </message>
    <message>
        <source>&lt;b&gt;What is it?&lt;/b&gt;&lt;br&gt;The date of the microphone&apos;s response: when it was calibrated or made.&lt;br&gt;&lt;br&gt;&lt;b&gt;Good to know&lt;/b&gt;&lt;br&gt;It is filled in by itself: the file&apos;s date when a calibration file is read, today when the response is made from the specifications, traced or measured by comparison. For a maker&apos;s, comparison or relative calibration it tells Orvane when to suggest calibrating again (&lt;b&gt;Suggest calibrating again&lt;/b&gt;).</source>
        <translation>&lt;b&gt;これは何？&lt;/b&gt;&lt;br&gt;マイクの特性の日付です。校正した日、または作成した日を表します。&lt;br&gt;&lt;br&gt;&lt;b&gt;知っておくと便利&lt;/b&gt;&lt;br&gt;自動で入ります。校正ファイルを読み込むとファイルの日付、仕様からの作成・トレース・比較測定では今日の日付になります。メーカー校正、比較校正、相対校正では、再校正を案内する時期（&lt;b&gt;再校正の案内&lt;/b&gt;）の基準になります。</translation>
    </message>
    <message>
        <source>Source</source>
        <translation>出典</translation>
    </message>
    <message>
        <source>&lt;b&gt;What is it?&lt;/b&gt;&lt;br&gt;Where the response came from, as a short note: the calibration file, the data sheet, &quot;Specifications&quot;, or the microphone it was compared with.&lt;br&gt;&lt;br&gt;&lt;b&gt;Good to know&lt;/b&gt;&lt;br&gt;Orvane fills it in when it reads a file, traces a picture, makes the response from the specifications or saves a comparison. You may change it; it does not affect the measurement.</source>
        <translation>&lt;b&gt;これは何？&lt;/b&gt;&lt;br&gt;特性がどこから来たかを示す短いメモです。校正ファイル、データシート、「仕様」、比較に使ったマイクなどです。&lt;br&gt;&lt;br&gt;&lt;b&gt;知っておくと便利&lt;/b&gt;&lt;br&gt;ファイルの読み込み、画像のトレース、仕様からの作成、比較結果の保存のときに Orvane が自動で入れます。書き換えてもかまいません。測定には影響しません。</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>保存</translation>
    </message>
    <message>
        <source>&lt;b&gt;What does it do?&lt;/b&gt;&lt;br&gt;&lt;b&gt;Save&lt;/b&gt; stores the microphone shown in the form, with all its fields and its response. It is enabled while the form has unsaved changes.&lt;br&gt;&lt;br&gt;&lt;b&gt;Good to know&lt;/b&gt;&lt;br&gt;• Every input this microphone is assigned to then uses the saved response.&lt;br&gt;• When you choose another microphone or close the window with unsaved changes, Orvane asks whether to save them (&lt;b&gt;Save&lt;/b&gt;, &lt;b&gt;Discard&lt;/b&gt; or &lt;b&gt;Cancel&lt;/b&gt;).&lt;br&gt;• A microphone needs a maker and model, or a name.</source>
        <translation>&lt;b&gt;何をするか&lt;/b&gt;&lt;br&gt;&lt;b&gt;保存&lt;/b&gt; は、フォームに表示しているマイクをすべての項目と特性ごと保存します。フォームに未保存の変更があるときに押せます。&lt;br&gt;&lt;br&gt;&lt;b&gt;知っておくと便利&lt;/b&gt;&lt;br&gt;• このマイクを割り当てたすべての入力で、保存した特性が使われます。&lt;br&gt;• 未保存の変更があるまま別のマイクを選んだりウィンドウを閉じたりすると、保存するかどうかを確認されます（&lt;b&gt;保存&lt;/b&gt;、&lt;b&gt;破棄&lt;/b&gt;、&lt;b&gt;キャンセル&lt;/b&gt;）。&lt;br&gt;• マイクにはメーカーと型番、または名前が必要です。</translation>
    </message>
    <message>
        <source>Open a picture of the data sheet</source>
        <translation>データシートの画像を開く</translation>
    </message>
    <message>
        <source>&lt;b&gt;What does it do?&lt;/b&gt;&lt;br&gt;&lt;b&gt;Open a picture of the data sheet…&lt;/b&gt; loads a picture of the microphone&apos;s response graph (PNG, JPG, BMP or WEBP). A screenshot of the graph in the data sheet is enough.&lt;br&gt;&lt;br&gt;&lt;b&gt;Tip&lt;/b&gt;&lt;br&gt;Use a large, sharp picture of the graph. Transparent parts count as white paper. After opening, step &lt;b&gt;1  Line up the graph&lt;/b&gt; follows.</source>
        <translation>&lt;b&gt;何をするか&lt;/b&gt;&lt;br&gt;&lt;b&gt;データシートの画像を開く…&lt;/b&gt; は、マイクの特性グラフの画像（PNG、JPG、BMP、WEBP）を読み込みます。データシートのグラフのスクリーンショットで十分です。&lt;br&gt;&lt;br&gt;&lt;b&gt;ヒント&lt;/b&gt;&lt;br&gt;大きく鮮明なグラフの画像を使ってください。透明な部分は白い紙として扱われます。開くと &lt;b&gt;1  グラフを合わせる&lt;/b&gt; に進みます。</translation>
    </message>
    <message>
        <source>Markers A and B</source>
        <translation>マーカー A と B</translation>
    </message>
    <message>
        <source>&lt;b&gt;What is it?&lt;/b&gt;&lt;br&gt;Two markers that tell Orvane the scale of the picture: A (pink) at the lower left, B (teal) at the upper right of the printed grid.&lt;br&gt;&lt;br&gt;&lt;b&gt;How to use it&lt;/b&gt;&lt;br&gt;1. Drag A onto a grid crossing at the lower left, and B onto one at the upper right. A click moves the nearer marker to the pointer; a loupe helps to place it exactly.&lt;br&gt;2. Enter the frequency and the dB value printed at each crossing, often 20 Hz, −20 dB and 20 kHz, +20 dB.&lt;br&gt;&lt;br&gt;&lt;b&gt;Good to know&lt;/b&gt;&lt;br&gt;Any two grid crossings work, but far apart is more exact. When the markers are too close, or their values are equal, &lt;b&gt;Trace automatically&lt;/b&gt; is disabled.</source>
        <translation>&lt;b&gt;これは何？&lt;/b&gt;&lt;br&gt;画像の目盛りを Orvane に教える 2 つのマーカーです。A（ピンク）を印刷されたグリッドの左下、B（ティール）を右上に置きます。&lt;br&gt;&lt;br&gt;&lt;b&gt;使い方&lt;/b&gt;&lt;br&gt;1. A を左下のグリッドの交点に、B を右上の交点にドラッグします。クリックすると近いほうのマーカーがポインターの位置に移ります。ルーペを使って正確に合わせられます。&lt;br&gt;2. それぞれの交点に印刷された周波数と dB 値を入力します。多くの場合 20 Hz、−20 dB と 20 kHz、+20 dB です。&lt;br&gt;&lt;br&gt;&lt;b&gt;知っておくと便利&lt;/b&gt;&lt;br&gt;どの 2 つの交点でもかまいませんが、離れているほど正確です。マーカーが近すぎたり値が同じだったりすると、&lt;b&gt;自動トレース&lt;/b&gt; は使えません。</translation>
    </message>
    <message>
        <source>Zoom and move the picture</source>
        <translation>画像の拡大と移動</translation>
    </message>
    <message>
        <source>&lt;b&gt;How to use it&lt;/b&gt;&lt;br&gt;In step &lt;b&gt;1  Line up the graph&lt;/b&gt;:&lt;br&gt;• &lt;b&gt;Wheel&lt;/b&gt;: zooms in and out at the pointer, up to 12 times. Zoomed all the way out, the picture is centred again.&lt;br&gt;• &lt;b&gt;Right button&lt;/b&gt; (or middle button): drag to move the picture.&lt;br&gt;&lt;br&gt;&lt;b&gt;Tip&lt;/b&gt;&lt;br&gt;Zoom in on each grid crossing to place the markers exactly; a small error here shifts the whole traced curve.</source>
        <translation>&lt;b&gt;使い方&lt;/b&gt;&lt;br&gt;&lt;b&gt;1  グラフを合わせる&lt;/b&gt; のステップで：&lt;br&gt;• &lt;b&gt;ホイール&lt;/b&gt;：ポインターの位置を中心に拡大・縮小します（最大 12 倍）。いちばん縮小すると画像は中央に戻ります。&lt;br&gt;• &lt;b&gt;右ボタン&lt;/b&gt;（または中ボタン）：ドラッグして画像を動かします。&lt;br&gt;&lt;br&gt;&lt;b&gt;ヒント&lt;/b&gt;&lt;br&gt;グリッドの交点ごとに拡大して、マーカーを正確に置いてください。ここでのわずかなずれが、トレースした曲線全体のずれになります。</translation>
    </message>
    <message>
        <source>Points</source>
        <translation>点の間隔</translation>
    </message>
    <message>
        <source>&lt;b&gt;What is it?&lt;/b&gt;&lt;br&gt;How densely the response is drawn: one point every &lt;b&gt;1/3&lt;/b&gt;, &lt;b&gt;1/6&lt;/b&gt;, &lt;b&gt;1/12&lt;/b&gt; or &lt;b&gt;1/24 octave&lt;/b&gt; from 20 Hz to 20 kHz. 1/6 octave (61 points) by default.&lt;br&gt;&lt;br&gt;&lt;b&gt;Which one to choose&lt;/b&gt;&lt;br&gt;• &lt;b&gt;1/6 octave&lt;/b&gt;: suits most data sheet graphs.&lt;br&gt;• &lt;b&gt;1/12&lt;/b&gt; or &lt;b&gt;1/24 octave&lt;/b&gt;: for graphs with narrow peaks and dips.&lt;br&gt;• &lt;b&gt;1/3 octave&lt;/b&gt;: easier to draw by hand.&lt;br&gt;&lt;br&gt;&lt;b&gt;Good to know&lt;/b&gt;&lt;br&gt;Changing it keeps the shape of the curve; the points are placed on the new grid.</source>
        <translation>&lt;b&gt;これは何？&lt;/b&gt;&lt;br&gt;特性を描く点の細かさです。20 Hz～20 kHz に &lt;b&gt;1/3&lt;/b&gt;、&lt;b&gt;1/6&lt;/b&gt;、&lt;b&gt;1/12&lt;/b&gt;、&lt;b&gt;1/24 オクターブ&lt;/b&gt; ごとに 1 点を置きます。既定は 1/6 オクターブ（61 点）です。&lt;br&gt;&lt;br&gt;&lt;b&gt;どれを選ぶか&lt;/b&gt;&lt;br&gt;• &lt;b&gt;1/6 オクターブ&lt;/b&gt;：たいていのデータシートのグラフに向いています。&lt;br&gt;• &lt;b&gt;1/12&lt;/b&gt; または &lt;b&gt;1/24 オクターブ&lt;/b&gt;：鋭いピークやディップのあるグラフに。&lt;br&gt;• &lt;b&gt;1/3 オクターブ&lt;/b&gt;：手で描きやすくなります。&lt;br&gt;&lt;br&gt;&lt;b&gt;知っておくと便利&lt;/b&gt;&lt;br&gt;変更しても曲線の形は保たれ、点が新しい間隔に置き直されます。</translation>
    </message>
    <message>
        <source>Range</source>
        <translation>範囲</translation>
    </message>
    <message>
        <source>&lt;b&gt;What is it?&lt;/b&gt;&lt;br&gt;The level range of the editing graph: &lt;b&gt;±10 dB&lt;/b&gt;, &lt;b&gt;±20 dB&lt;/b&gt; (default) or &lt;b&gt;±30 dB&lt;/b&gt;.&lt;br&gt;&lt;br&gt;&lt;b&gt;Which one to choose&lt;/b&gt;&lt;br&gt;The smallest range that holds the whole curve of the data sheet. Drawing and automatic tracing stay within this range, so a range that is too small cuts the curve off.</source>
        <translation>&lt;b&gt;これは何？&lt;/b&gt;&lt;br&gt;編集用グラフのレベル範囲です：&lt;b&gt;±10 dB&lt;/b&gt;、&lt;b&gt;±20 dB&lt;/b&gt;（既定）、&lt;b&gt;±30 dB&lt;/b&gt;。&lt;br&gt;&lt;br&gt;&lt;b&gt;どれを選ぶか&lt;/b&gt;&lt;br&gt;データシートの曲線全体が収まる、いちばん狭い範囲を選びます。手描きと自動トレースはこの範囲内に制限されるため、範囲が狭すぎると曲線が切れてしまいます。</translation>
    </message>
    <message>
        <source>Picture</source>
        <translation>画像</translation>
    </message>
    <message>
        <source>&lt;b&gt;What is it?&lt;/b&gt;&lt;br&gt;How strongly the lined-up picture shows behind the curve in step &lt;b&gt;2  Trace&lt;/b&gt;: from 0 (hidden) to 100 (full).&lt;br&gt;&lt;br&gt;&lt;b&gt;Tip&lt;/b&gt;&lt;br&gt;Lower it to see the drawn curve clearly; raise it to compare the curve with the printed line.</source>
        <translation>&lt;b&gt;これは何？&lt;/b&gt;&lt;br&gt;&lt;b&gt;2  トレース&lt;/b&gt; のステップで、位置を合わせた画像を曲線の後ろにどれだけ濃く表示するかです。0（非表示）～100（そのまま）です。&lt;br&gt;&lt;br&gt;&lt;b&gt;ヒント&lt;/b&gt;&lt;br&gt;描いた曲線をはっきり見たいときは下げ、印刷された線と見比べたいときは上げます。</translation>
    </message>
    <message>
        <source>Hide faint marks</source>
        <translation>薄い線を隠す</translation>
    </message>
    <message>
        <source>&lt;b&gt;What is it?&lt;/b&gt;&lt;br&gt;A filter for the display of the picture: the higher the value, the more faint marks (thin grid lines, small text) disappear, while the printed curve stays. A coloured curve keeps its colour; black lines show white on the dark background.&lt;br&gt;&lt;br&gt;&lt;b&gt;Good to know&lt;/b&gt;&lt;br&gt;It changes only how the picture is shown; &lt;b&gt;Trace automatically&lt;/b&gt; always reads the picture as it is. Start at 40 and raise it when the grid hides the curve.</source>
        <translation>&lt;b&gt;これは何？&lt;/b&gt;&lt;br&gt;画像の表示用フィルターです。値を上げるほど薄い線（細いグリッド線や小さな文字）が消え、印刷された曲線は残ります。色の付いた曲線は色が保たれ、黒い線は暗い背景の上で白く表示されます。&lt;br&gt;&lt;br&gt;&lt;b&gt;知っておくと便利&lt;/b&gt;&lt;br&gt;変わるのは画像の見え方だけで、&lt;b&gt;自動トレース&lt;/b&gt; は常に元の画像を読み取ります。40 から始め、グリッドで曲線が見えにくいときに上げてください。</translation>
    </message>
    <message>
        <source>Set 1 kHz to 0 dB</source>
        <translation>1 kHz を 0 dB に</translation>
    </message>
    <message>
        <source>&lt;b&gt;What does it do?&lt;/b&gt;&lt;br&gt;Shifts the whole curve up or down so that it is 0 dB at 1 kHz. The shape stays the same.&lt;br&gt;&lt;br&gt;&lt;b&gt;When to use it&lt;/b&gt;&lt;br&gt;When the data sheet graph is drawn around another level, or the curve was traced a little too high or too low. Microphone responses are normally given relative to 1 kHz; the level itself is the business of the SPL calibration.</source>
        <translation>&lt;b&gt;何をするか&lt;/b&gt;&lt;br&gt;1 kHz で 0 dB になるように、曲線全体を上下に移動します。形は変わりません。&lt;br&gt;&lt;br&gt;&lt;b&gt;使う場面&lt;/b&gt;&lt;br&gt;データシートのグラフが別のレベルを中心に描かれているときや、トレースした曲線が少し上下にずれたとき。マイクの特性は通常 1 kHz を基準に表し、レベルそのものは SPL 校正で扱います。</translation>
    </message>
    <message>
        <source>Make flat</source>
        <translation>フラットにする</translation>
    </message>
    <message>
        <source>&lt;b&gt;What does it do?&lt;/b&gt;&lt;br&gt;Sets every point of the curve to 0 dB, to start again from a flat line.&lt;br&gt;&lt;br&gt;&lt;b&gt;Good to know&lt;/b&gt;&lt;br&gt;&lt;b&gt;Cancel&lt;/b&gt; still leaves the microphone&apos;s response as it was; &lt;b&gt;Use this response&lt;/b&gt; after &lt;b&gt;Make flat&lt;/b&gt; gives a flat response.</source>
        <translation>&lt;b&gt;何をするか&lt;/b&gt;&lt;br&gt;曲線のすべての点を 0 dB にして、平らな線からやり直します。&lt;br&gt;&lt;br&gt;&lt;b&gt;知っておくと便利&lt;/b&gt;&lt;br&gt;&lt;b&gt;キャンセル&lt;/b&gt; すればマイクの特性は元のままです。&lt;b&gt;フラットにする&lt;/b&gt; のあとに &lt;b&gt;この特性を使う&lt;/b&gt; を押すと、フラットな特性になります。</translation>
    </message>
    <message>
        <source>Use this response</source>
        <translation>この特性を使う</translation>
    </message>
    <message>
        <source>&lt;b&gt;What does it do?&lt;/b&gt;&lt;br&gt;Closes the window and hands the curve to the microphone&apos;s form, one point per grid frequency from 20 Hz to 20 kHz.&lt;br&gt;&lt;br&gt;&lt;b&gt;Good to know&lt;/b&gt;&lt;br&gt;• Press &lt;b&gt;Save&lt;/b&gt; in the microphone window afterwards to keep it.&lt;br&gt;• When you changed nothing, the microphone&apos;s response stays exactly as it was, with all its points.&lt;br&gt;• &lt;b&gt;Cancel&lt;/b&gt; closes the window without any change.</source>
        <translation>&lt;b&gt;何をするか&lt;/b&gt;&lt;br&gt;画面を閉じ、曲線をマイクのフォームに渡します。20 Hz～20 kHz の各グリッド周波数に 1 点ずつです。&lt;br&gt;&lt;br&gt;&lt;b&gt;知っておくと便利&lt;/b&gt;&lt;br&gt;• 残すには、続けてマイクの画面で &lt;b&gt;保存&lt;/b&gt; を押してください。&lt;br&gt;• 何も変更していなければ、マイクの特性はすべての点を含めて元のまま残ります。&lt;br&gt;• &lt;b&gt;キャンセル&lt;/b&gt; は何も変えずに画面を閉じます。</translation>
    </message>
    <message>
        <source>Input: which microphone to calibrate</source>
        <translation>入力：校正するマイク</translation>
    </message>
    <message>
        <source>&lt;b&gt;What is it?&lt;/b&gt;&lt;br&gt;The input whose sound pressure calibration you set here. The list holds the inputs whose use is &quot;Measurement mic&quot;. The field beside it shows the input&apos;s present calibration, for example &quot;0 dBFS = 124.0 dB SPL · Sound calibrator · date&quot;, or &quot;Not calibrated yet&quot;.&lt;br&gt;&lt;br&gt;&lt;b&gt;Good to know&lt;/b&gt;&lt;br&gt;• The calibration is kept per audio interface and per input. Each microphone input is calibrated on its own.&lt;br&gt;• The window works while the measurement runs (&lt;b&gt;▶ Measure&lt;/b&gt;).&lt;br&gt;• Choosing another input starts the level readings again from nothing.</source>
        <translation>&lt;b&gt;これは何？&lt;/b&gt;&lt;br&gt;ここで音圧校正を行う入力です。一覧には用途が「測定用マイク」の入力が並びます。横の欄には、その入力の現在の校正が表示されます（例：「0 dBFS = 124.0 dB SPL · 音響校正器 · 日付」、または「まだ校正されていません」）。&lt;br&gt;&lt;br&gt;&lt;b&gt;知っておくと便利&lt;/b&gt;&lt;br&gt;• 校正はオーディオインターフェースごと、入力ごとに保存されます。マイク入力はそれぞれ個別に校正します。&lt;br&gt;• この画面は測定中（&lt;b&gt;▶ 測定&lt;/b&gt;）に使えます。&lt;br&gt;• 別の入力を選ぶと、レベルの読み取りは最初からやり直しになります。</translation>
    </message>
    <message>
        <source>Calibrator level</source>
        <translation>校正器のレベル</translation>
    </message>
    <message>
        <source>&lt;b&gt;What is it?&lt;/b&gt;&lt;br&gt;The sound pressure level that your sound calibrator produces, as printed on it: &lt;b&gt;94.0&lt;/b&gt;, &lt;b&gt;114.0&lt;/b&gt;, &lt;b&gt;104.0&lt;/b&gt; or &lt;b&gt;124.0&lt;/b&gt; dB SPL, or type another value (40 to 160 dB SPL).&lt;br&gt;&lt;br&gt;&lt;b&gt;Which one to choose&lt;/b&gt;&lt;br&gt;• &lt;b&gt;94 dB&lt;/b&gt; (1 Pa): the most common calibrator level.&lt;br&gt;• &lt;b&gt;114 dB&lt;/b&gt;: when the room is noisy; the louder tone stands out more clearly from the background.&lt;br&gt;Some calibrators can switch between two levels: enter the one that is switched on.</source>
        <translation>&lt;b&gt;これは何？&lt;/b&gt;&lt;br&gt;お使いの音響校正器が出す音圧レベルで、本体に記載されている値です：&lt;b&gt;94.0&lt;/b&gt;、&lt;b&gt;114.0&lt;/b&gt;、&lt;b&gt;104.0&lt;/b&gt;、&lt;b&gt;124.0&lt;/b&gt; dB SPL。ほかの値（40～160 dB SPL）も入力できます。&lt;br&gt;&lt;br&gt;&lt;b&gt;どれを選ぶか&lt;/b&gt;&lt;br&gt;• &lt;b&gt;94 dB&lt;/b&gt;（1 Pa）：最も一般的な校正器のレベルです。&lt;br&gt;• &lt;b&gt;114 dB&lt;/b&gt;：部屋がうるさいとき。大きな音のほうが周囲の騒音からはっきり区別できます。&lt;br&gt;2 つのレベルを切り替えられる校正器では、オンにしているほうを入力してください。</translation>
    </message>
    <message>
        <source>Calibrate to this level</source>
        <translation>このレベルに校正</translation>
    </message>
    <message>
        <source>&lt;b&gt;What does it do?&lt;/b&gt;&lt;br&gt;Compares the calibrator level with the level measured on the input over the last 2 seconds (unweighted) and stores the difference as the input&apos;s calibration. From then on every screen shows this input in dB SPL.&lt;br&gt;&lt;br&gt;&lt;b&gt;How to use it&lt;/b&gt;&lt;br&gt;1. Put the calibrator on the microphone and switch it on.&lt;br&gt;2. Wait for &quot;Steady: ready to calibrate.&quot;&lt;br&gt;3. Press &lt;b&gt;Calibrate to this level&lt;/b&gt;.&lt;br&gt;Example: 94.0 dB SPL read as −30.0 dBFS gives 0 dBFS = 124.0 dB SPL.&lt;br&gt;&lt;br&gt;&lt;b&gt;Good to know&lt;/b&gt;&lt;br&gt;The button is enabled while the level lies between −80 and −1 dBFS. A new calibration replaces the previous one. Afterwards, do not change the input gain.</source>
        <translation>&lt;b&gt;何をするか&lt;/b&gt;&lt;br&gt;校正器のレベルと、入力で直近 2 秒間に測定したレベル（重み付けなし）を比べ、その差を入力の校正として保存します。以後、どの画面でもこの入力は dB SPL で表示されます。&lt;br&gt;&lt;br&gt;&lt;b&gt;使い方&lt;/b&gt;&lt;br&gt;1. 校正器をマイクに取り付け、電源を入れます。&lt;br&gt;2. 「安定しました：校正できます。」と表示されるまで待ちます。&lt;br&gt;3. &lt;b&gt;このレベルに校正&lt;/b&gt; を押します。&lt;br&gt;例：94.0 dB SPL が −30.0 dBFS と読まれた場合、0 dBFS = 124.0 dB SPL になります。&lt;br&gt;&lt;br&gt;&lt;b&gt;知っておくと便利&lt;/b&gt;&lt;br&gt;ボタンはレベルが −80～−1 dBFS の間にあるときに押せます。新しい校正は以前の校正を置き換えます。校正後は入力ゲインを変えないでください。</translation>
    </message>
    <message>
        <source>Level reading and status</source>
        <translation>レベル表示と状態</translation>
    </message>
    <message>
        <source>&lt;b&gt;How to read it&lt;/b&gt;&lt;br&gt;The large number is the unweighted level of the last 2 seconds in dBFS, and in dB SPL in brackets when the input is already calibrated. The line below says what to do:&lt;br&gt;• &lt;b&gt;Too loud: lower the input gain&lt;/b&gt;: the sound is close to clipping.&lt;br&gt;• &lt;b&gt;Very quiet&lt;/b&gt;: is the calibrator on, and phantom power switched on if the microphone needs it?&lt;br&gt;• &lt;b&gt;Waiting for a steady level…&lt;/b&gt;: the level still moves.&lt;br&gt;• &lt;b&gt;Steady: ready to calibrate.&lt;/b&gt;: the level stayed within 0.3 dB for 3 seconds.&lt;br&gt;&lt;br&gt;&lt;b&gt;Good to know&lt;/b&gt;&lt;br&gt;&quot;Press ▶ Measure first&quot; means that no sound arrives yet: start the measurement.</source>
        <translation>&lt;b&gt;見方&lt;/b&gt;&lt;br&gt;大きな数字は直近 2 秒間の重み付けなしのレベルで、dBFS で表示されます。入力がすでに校正済みなら、括弧内に dB SPL も表示されます。その下の行は次にすべきことを示します：&lt;br&gt;• &lt;b&gt;大きすぎます：入力ゲインを下げてください&lt;/b&gt;：音がクリップ寸前です。&lt;br&gt;• &lt;b&gt;とても小さい&lt;/b&gt;：校正器の電源は入っていますか？ マイクに必要ならファンタム電源はオンですか？&lt;br&gt;• &lt;b&gt;レベルが安定するのを待っています…&lt;/b&gt;：レベルがまだ動いています。&lt;br&gt;• &lt;b&gt;安定しました：校正できます。&lt;/b&gt;：3 秒間、レベルが 0.3 dB 以内に収まりました。&lt;br&gt;&lt;br&gt;&lt;b&gt;知っておくと便利&lt;/b&gt;&lt;br&gt;「先に ▶ 測定 を押してください」は、まだ音が届いていないことを示します。測定を開始してください。</translation>
    </message>
    <message>
        <source>Microphone sensitivity</source>
        <translation>マイクの感度</translation>
    </message>
    <message>
        <source>&lt;b&gt;What is it?&lt;/b&gt;&lt;br&gt;The sensitivity of the microphone from its data sheet, in &lt;b&gt;dBV/Pa&lt;/b&gt; or &lt;b&gt;mV/Pa&lt;/b&gt;. When the input has a registered microphone with a sensitivity, it is filled in by itself.&lt;br&gt;&lt;br&gt;&lt;b&gt;Good to know&lt;/b&gt;&lt;br&gt;In dBV/Pa a value typed without the minus sign is taken as negative (38 means −38 dBV/Pa). Example: 10 mV/Pa is −40 dBV/Pa.</source>
        <translation>&lt;b&gt;これは何？&lt;/b&gt;&lt;br&gt;データシートに記載されたマイクの感度で、&lt;b&gt;dBV/Pa&lt;/b&gt; または &lt;b&gt;mV/Pa&lt;/b&gt; で入力します。入力に感度の登録されたマイクが割り当てられていれば、自動で入ります。&lt;br&gt;&lt;br&gt;&lt;b&gt;知っておくと便利&lt;/b&gt;&lt;br&gt;dBV/Pa ではマイナスを付けずに入力しても負の値とみなされます（38 は −38 dBV/Pa）。例：10 mV/Pa は −40 dBV/Pa です。</translation>
    </message>
    <message>
        <source>Interface input level at 0 dBFS</source>
        <translation>0 dBFS時のインターフェース入力レベル</translation>
    </message>
    <message>
        <source>&lt;b&gt;What is it?&lt;/b&gt;&lt;br&gt;The electrical level that drives the input of the interface to full scale (0 dBFS), in &lt;b&gt;dBu&lt;/b&gt; or &lt;b&gt;dBV&lt;/b&gt;. The interface&apos;s manual usually lists it as the maximum input level of the mic input; &quot;+4&quot; dBu is filled in at first.&lt;br&gt;&lt;br&gt;&lt;b&gt;Good to know&lt;/b&gt;&lt;br&gt;The manual normally gives it for one gain setting (often the lowest). Enter the gain that you have added above that setting in &lt;b&gt;Input gain&lt;/b&gt;.</source>
        <translation>&lt;b&gt;これは何？&lt;/b&gt;&lt;br&gt;インターフェースの入力をフルスケール（0 dBFS）にする電気的なレベルで、&lt;b&gt;dBu&lt;/b&gt; または &lt;b&gt;dBV&lt;/b&gt; で入力します。多くの場合、インターフェースの取扱説明書にマイク入力の最大入力レベルとして記載されています。初期値は「+4」dBu です。&lt;br&gt;&lt;br&gt;&lt;b&gt;知っておくと便利&lt;/b&gt;&lt;br&gt;取扱説明書の値は、通常ある 1 つのゲイン設定（多くは最小）でのものです。その設定から上げた分のゲインを &lt;b&gt;入力ゲイン&lt;/b&gt; に入力してください。</translation>
    </message>
    <message>
        <source>Input gain</source>
        <translation>入力ゲイン</translation>
    </message>
    <message>
        <source>&lt;b&gt;What is it?&lt;/b&gt;&lt;br&gt;The gain in dB set on the input of the interface, counted from the setting at which the &lt;b&gt;Interface input level at 0 dBFS&lt;/b&gt; applies.&lt;br&gt;&lt;br&gt;&lt;b&gt;Good to know&lt;/b&gt;&lt;br&gt;Gain knobs are not exact, so the result is a guide, often within a few dB. For an exact calibration use a sound calibrator.</source>
        <translation>&lt;b&gt;これは何？&lt;/b&gt;&lt;br&gt;インターフェースの入力で設定しているゲイン（dB）です。&lt;b&gt;0 dBFS時のインターフェース入力レベル&lt;/b&gt; が当てはまる設定からの増加分で入力します。&lt;br&gt;&lt;br&gt;&lt;b&gt;知っておくと便利&lt;/b&gt;&lt;br&gt;ゲインつまみは正確ではないため、結果は目安（多くは数 dB 以内）です。正確に校正するには音響校正器を使ってください。</translation>
    </message>
    <message>
        <source>Use this value</source>
        <translation>この値を使う</translation>
    </message>
    <message>
        <source>&lt;b&gt;What does it do?&lt;/b&gt;&lt;br&gt;Stores the calculated result (&quot;0 dBFS = … dB SPL&quot;) as the input&apos;s calibration, marked as calculated from the sensitivity (guide). It is enabled when all three fields hold numbers.&lt;br&gt;&lt;br&gt;&lt;b&gt;Good to know&lt;/b&gt;&lt;br&gt;Example: 10 mV/Pa (−40 dBV/Pa), +4 dBu and a gain of 30 dB give 0 dBFS = 105.8 dB SPL. The interface level and the gain are remembered for the next time.</source>
        <translation>&lt;b&gt;何をするか&lt;/b&gt;&lt;br&gt;計算結果（「0 dBFS = … dB SPL」）を入力の校正として保存します。感度からの計算（目安）として記録されます。3 つの欄すべてに数値が入っているときに押せます。&lt;br&gt;&lt;br&gt;&lt;b&gt;知っておくと便利&lt;/b&gt;&lt;br&gt;例：10 mV/Pa（−40 dBV/Pa）、+4 dBu、ゲイン 30 dB なら、0 dBFS = 105.8 dB SPL です。インターフェースのレベルとゲインは次回のために記憶されます。</translation>
    </message>
    <message>
        <source>Weighting on the meter</source>
        <translation>騒音計の重み付け</translation>
    </message>
    <message>
        <source>&lt;b&gt;What is it?&lt;/b&gt;&lt;br&gt;The frequency weighting that the sound level meter beside the microphone uses: &lt;b&gt;A&lt;/b&gt; (default), &lt;b&gt;C&lt;/b&gt; or &lt;b&gt;Z&lt;/b&gt;. Orvane measures with the same weighting, so that both read the same kind of level.&lt;br&gt;&lt;br&gt;&lt;b&gt;Which one to choose&lt;/b&gt;&lt;br&gt;The one shown on the meter: dB(A) or LA → A, dB(C) → C, unweighted or flat → Z.</source>
        <translation>&lt;b&gt;これは何？&lt;/b&gt;&lt;br&gt;マイクの横に置いた騒音計が使っている周波数重み付けです：&lt;b&gt;A&lt;/b&gt;（既定）、&lt;b&gt;C&lt;/b&gt;、&lt;b&gt;Z&lt;/b&gt;。Orvane も同じ重み付けで測定し、同じ種類のレベルを比べます。&lt;br&gt;&lt;br&gt;&lt;b&gt;どれを選ぶか&lt;/b&gt;&lt;br&gt;騒音計の表示に合わせます：dB(A) や LA → A、dB(C) → C、重み付けなしやフラット → Z。</translation>
    </message>
    <message>
        <source>Value on the meter</source>
        <translation>騒音計の表示値</translation>
    </message>
    <message>
        <source>&lt;b&gt;What is it?&lt;/b&gt;&lt;br&gt;The level that the sound level meter shows, in dB (20 to 160).&lt;br&gt;&lt;br&gt;&lt;b&gt;How to use it&lt;/b&gt;&lt;br&gt;Play steady pink noise from a loudspeaker, put the microphone and the meter at the same place, and type the value the meter shows once it has settled. Orvane compares it with its own level of the last 3 seconds.</source>
        <translation>&lt;b&gt;これは何？&lt;/b&gt;&lt;br&gt;騒音計が表示しているレベルで、dB（20～160）で入力します。&lt;br&gt;&lt;br&gt;&lt;b&gt;使い方&lt;/b&gt;&lt;br&gt;スピーカーから安定したピンクノイズを流し、マイクと騒音計を同じ場所に置き、表示が落ち着いたら騒音計の値を入力します。Orvane はこれを直近 3 秒間の自身のレベルと比べます。</translation>
    </message>
    <message>
        <source>Match the meter</source>
        <translation>騒音計に合わせる</translation>
    </message>
    <message>
        <source>&lt;b&gt;What does it do?&lt;/b&gt;&lt;br&gt;Stores the difference between the meter&apos;s value and Orvane&apos;s level of the last 3 seconds (with the chosen weighting) as the input&apos;s calibration, marked as matched to a sound level meter (guide).&lt;br&gt;&lt;br&gt;&lt;b&gt;Good to know&lt;/b&gt;&lt;br&gt;Wait for &quot;Steady: ready to match.&quot; before pressing it. The result is only as good as the meter. When no sound comes in, nothing is stored.</source>
        <translation>&lt;b&gt;何をするか&lt;/b&gt;&lt;br&gt;騒音計の値と、Orvane が直近 3 秒間に測った（選んだ重み付けの）レベルとの差を入力の校正として保存します。騒音計に合わせた校正（目安）として記録されます。&lt;br&gt;&lt;br&gt;&lt;b&gt;知っておくと便利&lt;/b&gt;&lt;br&gt;押す前に「安定しました：合わせられます。」と表示されるのを待ってください。結果の精度は騒音計の精度までです。音が入っていないときは何も保存されません。</translation>
    </message>
    <message>
        <source>Remove calibration</source>
        <translation>校正を削除</translation>
    </message>
    <message>
        <source>&lt;b&gt;What does it do?&lt;/b&gt;&lt;br&gt;Removes the sound pressure calibration of the chosen input, after asking. Its levels are then shown in dBFS again.&lt;br&gt;&lt;br&gt;&lt;b&gt;Good to know&lt;/b&gt;&lt;br&gt;The microphone assigned to the input stays. The button is enabled only when the input is calibrated.</source>
        <translation>&lt;b&gt;何をするか&lt;/b&gt;&lt;br&gt;選んだ入力の音圧校正を、確認したうえで削除します。以後、その入力のレベルは再び dBFS で表示されます。&lt;br&gt;&lt;br&gt;&lt;b&gt;知っておくと便利&lt;/b&gt;&lt;br&gt;入力に割り当てたマイクはそのまま残ります。ボタンは入力が校正済みのときだけ押せます。</translation>
    </message>
    <message>
        <source>Suggest calibrating again</source>
        <translation>再校正の案内</translation>
    </message>
    <message>
        <source>&lt;b&gt;What is it?&lt;/b&gt;&lt;br&gt;When Orvane reminds you that a calibration is old: &lt;b&gt;Never&lt;/b&gt;, &lt;b&gt;After 6 months&lt;/b&gt;, &lt;b&gt;After 1 year&lt;/b&gt; (default) or &lt;b&gt;After 2 years&lt;/b&gt;. It applies to all microphones and inputs.&lt;br&gt;&lt;br&gt;&lt;b&gt;Good to know&lt;/b&gt;&lt;br&gt;• The reminder appears on the input card of a measurement mic, and in the measurement conditions of reports, when its SPL calibration, or its response from a maker&apos;s, comparison or relative calibration, is older than this period.&lt;br&gt;• The choice is stored at once; it does not need &lt;b&gt;Save&lt;/b&gt;.</source>
        <translation>&lt;b&gt;これは何？&lt;/b&gt;&lt;br&gt;校正が古くなったことを Orvane が知らせる時期です：&lt;b&gt;しない&lt;/b&gt;、&lt;b&gt;6 か月後&lt;/b&gt;、&lt;b&gt;1 年後&lt;/b&gt;（既定）、&lt;b&gt;2 年後&lt;/b&gt;。すべてのマイクと入力に適用されます。&lt;br&gt;&lt;br&gt;&lt;b&gt;知っておくと便利&lt;/b&gt;&lt;br&gt;• SPL 校正、またはメーカー校正・比較校正・相対校正による特性が、この期間より古くなった測定用マイクの入力カードと、レポートの測定条件に案内が表示されます。&lt;br&gt;• 選択はすぐに保存され、&lt;b&gt;保存&lt;/b&gt; を押す必要はありません。</translation>
    </message>
    <message>
        <source>Record (sound level log)</source>
        <translation>記録（音圧レベルログ）</translation>
    </message>
    <message>
        <source>&lt;b&gt;What is it?&lt;/b&gt;&lt;br&gt;&lt;b&gt;●  Record&lt;/b&gt; starts a sound level log of all measurement-mic inputs, whether or not a meter shows them. Every interval (&lt;b&gt;Log every&lt;/b&gt;) becomes one row with the Leq, the Fast maximum and minimum and the peak in A, C and Z weighting, and whether the input was overloaded.&lt;br&gt;&lt;br&gt;&lt;b&gt;How to use it&lt;/b&gt;&lt;br&gt;1. Start the measurement (&lt;b&gt;▶ Measure&lt;/b&gt;) with at least one input set to &quot;Measurement mic&quot;.&lt;br&gt;2. Press &lt;b&gt;●  Record&lt;/b&gt;; the running time is shown beside it (&quot;Logging 0:00:05&quot;).&lt;br&gt;3. Press &lt;b&gt;■  Stop logging&lt;/b&gt; to end and save the log. Look at it with &lt;b&gt;Logs…&lt;/b&gt;.&lt;br&gt;&lt;br&gt;&lt;b&gt;Good to know&lt;/b&gt;&lt;br&gt;The log is saved every minute while it runs, so little is lost if the computer stops. It also ends, and is saved, when the inputs change or Orvane is closed.</source>
        <translation>&lt;b&gt;これは何？&lt;/b&gt;&lt;br&gt;&lt;b&gt;●  記録&lt;/b&gt; は、すべての測定用マイク入力の音圧レベルログを開始します。メーターに表示しているかどうかは関係ありません。区間（&lt;b&gt;記録間隔&lt;/b&gt;）ごとに 1 行となり、Leq、Fast の最大値と最小値、ピーク（A・C・Z 重み付け）と、入力が過大だったかどうかが記録されます。&lt;br&gt;&lt;br&gt;&lt;b&gt;使い方&lt;/b&gt;&lt;br&gt;1. 少なくとも 1 つの入力を「測定用マイク」にして、測定（&lt;b&gt;▶ 測定&lt;/b&gt;）を開始します。&lt;br&gt;2. &lt;b&gt;●  記録&lt;/b&gt; を押すと、横に経過時間が表示されます（「記録中 0:00:05」）。&lt;br&gt;3. &lt;b&gt;■  記録停止&lt;/b&gt; を押すとログが終了し、保存されます。&lt;b&gt;ログ…&lt;/b&gt; で確認できます。&lt;br&gt;&lt;br&gt;&lt;b&gt;知っておくと便利&lt;/b&gt;&lt;br&gt;記録中は 1 分ごとに保存されるので、コンピューターが止まっても失われるのはわずかです。入力が変わったときや Orvane を閉じたときも、ログは終了して保存されます。</translation>
    </message>
    <message>
        <source>Log every</source>
        <translation>記録間隔</translation>
    </message>
    <message>
        <source>&lt;b&gt;What is it?&lt;/b&gt;&lt;br&gt;The length of one row of the sound level log: &lt;b&gt;1 s&lt;/b&gt;, &lt;b&gt;10 s&lt;/b&gt;, &lt;b&gt;1 min&lt;/b&gt;, &lt;b&gt;5 min&lt;/b&gt; or &lt;b&gt;15 min&lt;/b&gt;. Each row holds the Leq, maximum, minimum and peak of that interval.&lt;br&gt;&lt;br&gt;&lt;b&gt;Which one to choose&lt;/b&gt;&lt;br&gt;• &lt;b&gt;1 s&lt;/b&gt; or &lt;b&gt;10 s&lt;/b&gt;: short sessions, a sound check, a single event.&lt;br&gt;• &lt;b&gt;1 min&lt;/b&gt; to &lt;b&gt;15 min&lt;/b&gt;: long logs, for example an evening or a night; the file and the lists stay short.&lt;br&gt;&lt;br&gt;&lt;b&gt;Good to know&lt;/b&gt;&lt;br&gt;It cannot be changed while a log runs; a new choice applies to the next log.</source>
        <translation>&lt;b&gt;これは何？&lt;/b&gt;&lt;br&gt;音圧レベルログの 1 行の長さです：&lt;b&gt;1 秒&lt;/b&gt;、&lt;b&gt;10 秒&lt;/b&gt;、&lt;b&gt;1 分&lt;/b&gt;、&lt;b&gt;5 分&lt;/b&gt;、&lt;b&gt;15 分&lt;/b&gt;。各行にはその区間の Leq、最大値、最小値、ピークが入ります。&lt;br&gt;&lt;br&gt;&lt;b&gt;どれを選ぶか&lt;/b&gt;&lt;br&gt;• &lt;b&gt;1 秒&lt;/b&gt; や &lt;b&gt;10 秒&lt;/b&gt;：短いセッション、サウンドチェック、単発のイベント。&lt;br&gt;• &lt;b&gt;1 分&lt;/b&gt;～&lt;b&gt;15 分&lt;/b&gt;：ひと晩など長時間のログ。ファイルや一覧が短く収まります。&lt;br&gt;&lt;br&gt;&lt;b&gt;知っておくと便利&lt;/b&gt;&lt;br&gt;記録中は変更できません。新しい選択は次のログから適用されます。</translation>
    </message>
    <message>
        <source>Logs</source>
        <translation>ログ</translation>
    </message>
    <message>
        <source>&lt;b&gt;What does it do?&lt;/b&gt;&lt;br&gt;&lt;b&gt;Logs…&lt;/b&gt; opens the window &lt;b&gt;Sound level logs&lt;/b&gt; with every stored log: its values over the whole log, its level over time and every interval, with CSV export and a PDF report.&lt;br&gt;&lt;br&gt;&lt;b&gt;Good to know&lt;/b&gt;&lt;br&gt;While a log is running, it is saved first and shown as it is at that moment; logging goes on.</source>
        <translation>&lt;b&gt;何をするか&lt;/b&gt;&lt;br&gt;&lt;b&gt;ログ…&lt;/b&gt; は &lt;b&gt;音圧レベルログ&lt;/b&gt; 画面を開き、保存されたすべてのログを表示します。ログ全体の値、レベルの時間変化、各区間の値を確認でき、CSV エクスポートや PDF レポートも作れます。&lt;br&gt;&lt;br&gt;&lt;b&gt;知っておくと便利&lt;/b&gt;&lt;br&gt;記録中のログは先に保存され、その時点の内容が表示されます。記録はそのまま続きます。</translation>
    </message>
    <message>
        <source>&lt;b&gt;What is it?&lt;/b&gt;&lt;br&gt;The list of the stored sound level logs, newest first. Each entry shows the start (date and time) and the length of the log. Click one to show it on the right.&lt;br&gt;&lt;br&gt;&lt;b&gt;Good to know&lt;/b&gt;&lt;br&gt;Logs are kept in the program&apos;s data folder until you delete them. A log recorded while this window is open appears when you open the window again.</source>
        <translation>&lt;b&gt;これは何？&lt;/b&gt;&lt;br&gt;保存された音圧レベルログの一覧で、新しいものが上に並びます。各項目にはログの開始日時と長さが表示されます。クリックすると右側に表示されます。&lt;br&gt;&lt;br&gt;&lt;b&gt;知っておくと便利&lt;/b&gt;&lt;br&gt;ログは削除するまでプログラムのデータフォルダーに保存されます。この画面を開いている間に記録したログは、画面を開き直すと表示されます。</translation>
    </message>
    <message>
        <source>Delete a log</source>
        <translation>ログの削除</translation>
    </message>
    <message>
        <source>&lt;b&gt;What does it do?&lt;/b&gt;&lt;br&gt;Deletes the chosen log from the data folder, after asking once. It cannot be undone; export it first if you may need it.</source>
        <translation>&lt;b&gt;何をするか&lt;/b&gt;&lt;br&gt;選んだログを、一度確認したうえでデータフォルダーから削除します。元に戻せないので、必要になりそうなら先にエクスポートしてください。</translation>
    </message>
    <message>
        <source>Weighting</source>
        <translation>重み付け</translation>
    </message>
    <message>
        <source>&lt;b&gt;What is it?&lt;/b&gt;&lt;br&gt;The frequency weighting of the values shown: &lt;b&gt;A&lt;/b&gt;, &lt;b&gt;C&lt;/b&gt; or &lt;b&gt;Z&lt;/b&gt;. It applies to the Leq, the Fast maximum and the Fast minimum in both tables, in the graph and in the PDF report.&lt;br&gt;&lt;br&gt;&lt;b&gt;Which one to choose&lt;/b&gt;&lt;br&gt;• &lt;b&gt;A&lt;/b&gt;: the usual choice for noise and for how loud a sound seems.&lt;br&gt;• &lt;b&gt;C&lt;/b&gt;: includes the low frequencies, for example for music with much bass.&lt;br&gt;• &lt;b&gt;Z&lt;/b&gt;: unweighted.&lt;br&gt;&lt;br&gt;&lt;b&gt;Good to know&lt;/b&gt;&lt;br&gt;The log holds all three weightings, so you can switch at any time. LCpeak is always C-weighted, and LAF10, LAF50 and LAF90 are always A-weighted.</source>
        <translation>&lt;b&gt;これは何？&lt;/b&gt;&lt;br&gt;表示する値の周波数重み付けです：&lt;b&gt;A&lt;/b&gt;、&lt;b&gt;C&lt;/b&gt;、&lt;b&gt;Z&lt;/b&gt;。両方の表、グラフ、PDF レポートの Leq、Fast 最大値、Fast 最小値に適用されます。&lt;br&gt;&lt;br&gt;&lt;b&gt;どれを選ぶか&lt;/b&gt;&lt;br&gt;• &lt;b&gt;A&lt;/b&gt;：騒音や、音の大きさの感じ方を見るときの通常の選択です。&lt;br&gt;• &lt;b&gt;C&lt;/b&gt;：低域も含めます。たとえば低音の多い音楽に。&lt;br&gt;• &lt;b&gt;Z&lt;/b&gt;：重み付けなしです。&lt;br&gt;&lt;br&gt;&lt;b&gt;知っておくと便利&lt;/b&gt;&lt;br&gt;ログには 3 つの重み付けがすべて入っているので、いつでも切り替えられます。LCpeak は常に C 重み付け、LAF10・LAF50・LAF90 は常に A 重み付けです。</translation>
    </message>
    <message>
        <source>Whole log</source>
        <translation>ログ全体</translation>
    </message>
    <message>
        <source>&lt;b&gt;How to read it&lt;/b&gt;&lt;br&gt;One row per input, with the values over the whole log:&lt;br&gt;• &lt;b&gt;LAeq&lt;/b&gt; (or LCeq, LZeq): the average level.&lt;br&gt;• &lt;b&gt;LAFmax&lt;/b&gt; / &lt;b&gt;LAFmin&lt;/b&gt;: the highest and the lowest Fast level.&lt;br&gt;• &lt;b&gt;LCpeak&lt;/b&gt;: the highest instantaneous value.&lt;br&gt;• &lt;b&gt;LAF10&lt;/b&gt;, &lt;b&gt;LAF50&lt;/b&gt;, &lt;b&gt;LAF90&lt;/b&gt;: the level exceeded 10, 50 and 90 % of the time. LAF10 tells the loud moments, LAF90 the background noise.&lt;br&gt;• &lt;b&gt;Overload&lt;/b&gt;: &quot;Yes&quot; when the input was overloaded at some time.&lt;br&gt;&lt;br&gt;&lt;b&gt;Good to know&lt;/b&gt;&lt;br&gt;Levels are in dB SPL for calibrated inputs, in dBFS for inputs that were not calibrated.</source>
        <translation>&lt;b&gt;見方&lt;/b&gt;&lt;br&gt;入力ごとに 1 行で、ログ全体の値を示します：&lt;br&gt;• &lt;b&gt;LAeq&lt;/b&gt;（または LCeq、LZeq）：平均レベル。&lt;br&gt;• &lt;b&gt;LAFmax&lt;/b&gt; / &lt;b&gt;LAFmin&lt;/b&gt;：Fast レベルの最大値と最小値。&lt;br&gt;• &lt;b&gt;LCpeak&lt;/b&gt;：瞬時値の最大。&lt;br&gt;• &lt;b&gt;LAF10&lt;/b&gt;、&lt;b&gt;LAF50&lt;/b&gt;、&lt;b&gt;LAF90&lt;/b&gt;：時間の 10、50、90 % で超えたレベル。LAF10 は大きな音の瞬間を、LAF90 は暗騒音を表します。&lt;br&gt;• &lt;b&gt;過大入力&lt;/b&gt;：途中で入力が過大になったときは「はい」。&lt;br&gt;&lt;br&gt;&lt;b&gt;知っておくと便利&lt;/b&gt;&lt;br&gt;校正済みの入力は dB SPL、校正していない入力は dBFS で表示されます。</translation>
    </message>
    <message>
        <source>Level over time</source>
        <translation>レベルの時間変化</translation>
    </message>
    <message>
        <source>&lt;b&gt;How to read it&lt;/b&gt;&lt;br&gt;The level of the log from start to end, with the clock time along the bottom. Each input has its own colour:&lt;br&gt;• the &lt;b&gt;bold line&lt;/b&gt; is the Leq of each row (interval);&lt;br&gt;• the &lt;b&gt;faint line&lt;/b&gt; above it is the Fast maximum of each row.&lt;br&gt;&lt;br&gt;&lt;b&gt;Tip&lt;/b&gt;&lt;br&gt;A faint line far above the bold one marks short loud events; both close together mean a steady sound.</source>
        <translation>&lt;b&gt;見方&lt;/b&gt;&lt;br&gt;ログの開始から終了までのレベルで、下側に時刻が並びます。入力ごとに色が分かれています：&lt;br&gt;• &lt;b&gt;太い線&lt;/b&gt; は各行（区間）の Leq です。&lt;br&gt;• その上の &lt;b&gt;薄い線&lt;/b&gt; は各行の Fast 最大値です。&lt;br&gt;&lt;br&gt;&lt;b&gt;ヒント&lt;/b&gt;&lt;br&gt;薄い線が太い線より大きく上にあるところは短い大きな音、2 本が近いところは安定した音です。</translation>
    </message>
    <message>
        <source>Every interval</source>
        <translation>各区間</translation>
    </message>
    <message>
        <source>&lt;b&gt;How to read it&lt;/b&gt;&lt;br&gt;One line per logged interval, with its start time and, for every input, the Leq, the Fast maximum, the Fast minimum and the LCpeak of that interval. &quot;Overload&quot; marks an interval in which the input was overloaded.&lt;br&gt;&lt;br&gt;&lt;b&gt;Good to know&lt;/b&gt;&lt;br&gt;The weighting chosen above applies to the Leq, maximum and minimum. Units are given in the column heads (dB SPL or dBFS).</source>
        <translation>&lt;b&gt;見方&lt;/b&gt;&lt;br&gt;記録した区間ごとに 1 行で、開始時刻と、入力ごとのその区間の Leq、Fast 最大値、Fast 最小値、LCpeak を示します。「過大入力」は、その区間で入力が過大になったことを示します。&lt;br&gt;&lt;br&gt;&lt;b&gt;知っておくと便利&lt;/b&gt;&lt;br&gt;上で選んだ重み付けが Leq、最大値、最小値に適用されます。単位（dB SPL または dBFS）は列見出しに示されます。</translation>
    </message>
    <message>
        <source>Export CSV</source>
        <translation>CSV エクスポート</translation>
    </message>
    <message>
        <source>&lt;b&gt;What does it do?&lt;/b&gt;&lt;br&gt;&lt;b&gt;Export CSV…&lt;/b&gt; saves the chosen log as a CSV file for spreadsheets: a few lines about the log and its inputs, a header line, then one line per interval with the Leq, Fast maximum, Fast minimum and peak of every input in Z, A and C weighting, and an overload column (1 or 0).&lt;br&gt;&lt;br&gt;&lt;b&gt;Good to know&lt;/b&gt;&lt;br&gt;Levels are in dB SPL for calibrated inputs, in dBFS otherwise. Numbers use a decimal point and fields are separated by commas; a spreadsheet set up for decimal commas may need these import settings.</source>
        <translation>&lt;b&gt;何をするか&lt;/b&gt;&lt;br&gt;&lt;b&gt;CSV エクスポート…&lt;/b&gt; は、選んだログを表計算ソフト用の CSV ファイルに保存します。ログと入力についての数行、見出し行に続いて、区間ごとに 1 行、各入力の Leq、Fast 最大値、Fast 最小値、ピーク（Z・A・C 重み付け）と過大入力の列（1 または 0）が並びます。&lt;br&gt;&lt;br&gt;&lt;b&gt;知っておくと便利&lt;/b&gt;&lt;br&gt;校正済みの入力は dB SPL、それ以外は dBFS です。数値は小数点にピリオド、区切りにカンマを使います。小数点にカンマを使う設定の表計算ソフトでは、読み込み時の設定が必要な場合があります。</translation>
    </message>
    <message>
        <source>Save report (PDF)</source>
        <translation>レポート保存 (PDF)</translation>
    </message>
    <message>
        <source>&lt;b&gt;What does it do?&lt;/b&gt;&lt;br&gt;&lt;b&gt;Save report (PDF)…&lt;/b&gt; saves a printable A4 &quot;Sound level report&quot; of the chosen log:&lt;br&gt;• the first page with start, end, length, interval, the inputs, the whole-log values and the level over time;&lt;br&gt;• then pages with the levels row by row, merged to a longer row length when the log is long (for example 1 min rows for a 2-hour log at 1 s), so the list stays short.&lt;br&gt;&lt;br&gt;&lt;b&gt;Good to know&lt;/b&gt;&lt;br&gt;The report uses the weighting chosen in this window.</source>
        <translation>&lt;b&gt;何をするか&lt;/b&gt;&lt;br&gt;&lt;b&gt;レポート保存 (PDF)…&lt;/b&gt; は、選んだログの印刷用 A4「音圧レベルレポート」を保存します：&lt;br&gt;• 1 ページ目：開始、終了、長さ、記録間隔、入力、ログ全体の値、レベルの時間変化。&lt;br&gt;• 続くページ：行ごとのレベル。ログが長いときは、一覧が短く収まるように長い区間にまとめます（例：1 秒間隔で 2 時間のログなら 1 分ごと）。&lt;br&gt;&lt;br&gt;&lt;b&gt;知っておくと便利&lt;/b&gt;&lt;br&gt;レポートには、この画面で選んでいる重み付けが使われます。</translation>
    </message>
    <message>
        <source>Method</source>
        <translation>方式</translation>
    </message>
    <message>
        <source>&lt;b&gt;What is it?&lt;/b&gt;&lt;br&gt;How the response of a microphone is found by comparison with another one.&lt;br&gt;&lt;br&gt;&lt;b&gt;The choices&lt;/b&gt;&lt;br&gt;• &lt;b&gt;Comparison (calibrated reference mic)&lt;/b&gt;: the reference has a response from the maker&apos;s calibration file or an earlier comparison. The result is the true response of the microphone to calibrate.&lt;br&gt;• &lt;b&gt;Relative (match to one of my mics)&lt;/b&gt;: any of your microphones is the reference. The result makes the microphone read like that one, for example so that several microphones of a system agree.&lt;br&gt;&lt;br&gt;&lt;b&gt;Good to know&lt;/b&gt;&lt;br&gt;Only the shape is found: the result is 0 dB at 1 kHz. The level is set by the SPL calibration.</source>
        <translation>&lt;b&gt;これは何？&lt;/b&gt;&lt;br&gt;別のマイクと比べて、マイクの特性を求める方法です。&lt;br&gt;&lt;br&gt;&lt;b&gt;選択肢&lt;/b&gt;&lt;br&gt;• &lt;b&gt;比較（校正済み基準マイク）&lt;/b&gt;：基準マイクの特性がメーカーの校正ファイルか以前の比較校正によるものです。結果は校正するマイクの本来の特性になります。&lt;br&gt;• &lt;b&gt;相対（手持ちのマイクに合わせる）&lt;/b&gt;：手持ちのどのマイクでも基準にできます。結果は、校正するマイクをそのマイクと同じに読ませるものです。たとえば、システム内の複数のマイクをそろえるときに使います。&lt;br&gt;&lt;br&gt;&lt;b&gt;知っておくと便利&lt;/b&gt;&lt;br&gt;求めるのは形だけで、結果は 1 kHz で 0 dB になります。レベルは SPL 校正で設定します。</translation>
    </message>
    <message>
        <source>Reference mic</source>
        <translation>基準マイク</translation>
    </message>
    <message>
        <source>&lt;b&gt;What is it?&lt;/b&gt;&lt;br&gt;The microphone the other one is compared with.&lt;br&gt;&lt;br&gt;&lt;b&gt;Good to know&lt;/b&gt;&lt;br&gt;• With &lt;b&gt;Comparison&lt;/b&gt; the list offers only microphones whose response comes from a maker&apos;s calibration file or a comparison calibration; their response is taken into account. When the list is empty, register such a microphone or choose &lt;b&gt;Relative&lt;/b&gt;.&lt;br&gt;• With &lt;b&gt;Relative&lt;/b&gt; every registered microphone can be the reference.</source>
        <translation>&lt;b&gt;これは何？&lt;/b&gt;&lt;br&gt;もう一方のマイクを比べる相手のマイクです。&lt;br&gt;&lt;br&gt;&lt;b&gt;知っておくと便利&lt;/b&gt;&lt;br&gt;• &lt;b&gt;比較&lt;/b&gt; では、特性がメーカーの校正ファイルまたは比較校正によるマイクだけが一覧に並び、その特性が計算に反映されます。一覧が空のときは、そのようなマイクを登録するか、&lt;b&gt;相対&lt;/b&gt; を選んでください。&lt;br&gt;• &lt;b&gt;相対&lt;/b&gt; では、登録したどのマイクでも基準にできます。</translation>
    </message>
    <message>
        <source>Mic to calibrate</source>
        <translation>校正するマイク</translation>
    </message>
    <message>
        <source>&lt;b&gt;What is it?&lt;/b&gt;&lt;br&gt;The microphone whose response is measured here and saved with &lt;b&gt;Save to the mic to calibrate&lt;/b&gt;.&lt;br&gt;&lt;br&gt;&lt;b&gt;Good to know&lt;/b&gt;&lt;br&gt;It must be another microphone than the reference; otherwise &quot;Choose two different microphones.&quot; appears and measuring is not possible. Register it first in &lt;b&gt;Measurement mic settings&lt;/b&gt;.</source>
        <translation>&lt;b&gt;これは何？&lt;/b&gt;&lt;br&gt;ここで特性を測定し、&lt;b&gt;校正するマイクに保存&lt;/b&gt; で保存する対象のマイクです。&lt;br&gt;&lt;br&gt;&lt;b&gt;知っておくと便利&lt;/b&gt;&lt;br&gt;基準マイクとは別のマイクにしてください。同じだと「別々のマイクを選んでください。」と表示され、測定できません。先に &lt;b&gt;測定用マイクの設定&lt;/b&gt; で登録しておきます。</translation>
    </message>
    <message>
        <source>Arrangement</source>
        <translation>配置</translation>
    </message>
    <message>
        <source>&lt;b&gt;What is it?&lt;/b&gt;&lt;br&gt;How the two microphones are measured.&lt;br&gt;&lt;br&gt;&lt;b&gt;The choices&lt;/b&gt;&lt;br&gt;• &lt;b&gt;One after the other, same input&lt;/b&gt;: put the reference in the stand and measure it, then put the other microphone in exactly the same place. One input is enough, and both see the same sound.&lt;br&gt;• &lt;b&gt;Side by side, two inputs&lt;/b&gt;: both microphones close together, on two inputs, measured at the same time. Faster, but the two places differ a little.&lt;br&gt;&lt;br&gt;&lt;b&gt;Good to know&lt;/b&gt;&lt;br&gt;Changing the arrangement forgets the measurements made so far.</source>
        <translation>&lt;b&gt;これは何？&lt;/b&gt;&lt;br&gt;2 本のマイクをどのように測定するかを選びます。&lt;br&gt;&lt;br&gt;&lt;b&gt;選択肢&lt;/b&gt;&lt;br&gt;• &lt;b&gt;順番に、同じ入力&lt;/b&gt;：基準マイクをスタンドに付けて測定し、次にもう一方のマイクをまったく同じ位置に付けます。入力は 1 つで足り、両方が同じ音を受けます。&lt;br&gt;• &lt;b&gt;並べて、2 つの入力&lt;/b&gt;：2 本のマイクを近づけて 2 つの入力につなぎ、同時に測定します。速くできますが、位置がわずかに異なります。&lt;br&gt;&lt;br&gt;&lt;b&gt;知っておくと便利&lt;/b&gt;&lt;br&gt;配置を変えると、それまでの測定は破棄されます。</translation>
    </message>
    <message>
        <source>Input</source>
        <translation>入力</translation>
    </message>
    <message>
        <source>&lt;b&gt;What is it?&lt;/b&gt;&lt;br&gt;The input the microphone is plugged into. With &lt;b&gt;One after the other&lt;/b&gt; both microphones use the same input; with &lt;b&gt;Side by side&lt;/b&gt; you choose the &lt;b&gt;Input of the reference&lt;/b&gt; and the &lt;b&gt;Input of the mic to calibrate&lt;/b&gt;, which must differ.&lt;br&gt;&lt;br&gt;&lt;b&gt;Good to know&lt;/b&gt;&lt;br&gt;The lists hold the inputs that were set to &quot;Measurement mic&quot; when the window was opened during a measurement. When they are empty, set the inputs in the I/O setup (one &quot;Measurement mic&quot;, one &quot;Reference signal&quot;), press &lt;b&gt;▶ Measure&lt;/b&gt;, then close this window and open it again.</source>
        <translation>&lt;b&gt;これは何？&lt;/b&gt;&lt;br&gt;マイクを接続している入力です。&lt;b&gt;順番に&lt;/b&gt; では両方のマイクが同じ入力を使い、&lt;b&gt;並べて&lt;/b&gt; では &lt;b&gt;基準マイクの入力&lt;/b&gt; と &lt;b&gt;校正するマイクの入力&lt;/b&gt; を別々に選びます。&lt;br&gt;&lt;br&gt;&lt;b&gt;知っておくと便利&lt;/b&gt;&lt;br&gt;一覧には、測定中にこの画面を開いた時点で「測定用マイク」に設定されていた入力が並びます。空のときは、I/O設定で入力を設定し（「測定用マイク」と「リファレンス信号」を 1 つずつ）、&lt;b&gt;▶ 測定&lt;/b&gt; を押してから、この画面をいったん閉じて開き直してください。</translation>
    </message>
    <message>
        <source>Time window</source>
        <translation>時間窓</translation>
    </message>
    <message>
        <source>&lt;b&gt;What is it?&lt;/b&gt;&lt;br&gt;Leaves out the sound reflected by the room, so that only the direct sound of the loudspeaker is compared: &lt;b&gt;None&lt;/b&gt;, &lt;b&gt;3 ms&lt;/b&gt;, &lt;b&gt;5 ms&lt;/b&gt; (default) or &lt;b&gt;10 ms&lt;/b&gt;.&lt;br&gt;&lt;br&gt;&lt;b&gt;Good to know&lt;/b&gt;&lt;br&gt;• A window cannot separate the room at low frequencies: below about 500 Hz (3 ms), 300 Hz (5 ms) or 150 Hz (10 ms) the result includes the room and is less exact.&lt;br&gt;• A longer window needs more room around the microphones before the first reflection arrives.&lt;br&gt;• It can be changed at any time: the result is computed again from the same measurements.</source>
        <translation>&lt;b&gt;これは何？&lt;/b&gt;&lt;br&gt;部屋の反射音を除き、スピーカーの直接音だけを比べるための設定です：&lt;b&gt;なし&lt;/b&gt;、&lt;b&gt;3 ms&lt;/b&gt;、&lt;b&gt;5 ms&lt;/b&gt;（既定）、&lt;b&gt;10 ms&lt;/b&gt;。&lt;br&gt;&lt;br&gt;&lt;b&gt;知っておくと便利&lt;/b&gt;&lt;br&gt;• 低域では時間窓で部屋の影響を分けられません。約 500 Hz（3 ms）、300 Hz（5 ms）、150 Hz（10 ms）より下では、結果に部屋の影響が含まれ、精度が下がります。&lt;br&gt;• 長い時間窓ほど、最初の反射が届くまでにマイクの周りに広い空間が必要です。&lt;br&gt;• いつでも変更でき、同じ測定から結果が計算し直されます。</translation>
    </message>
    <message>
        <source>Measure</source>
        <translation>測定</translation>
    </message>
    <message>
        <source>&lt;b&gt;What does it do?&lt;/b&gt;&lt;br&gt;Each press adds one measurement: &lt;b&gt;Measure the reference mic&lt;/b&gt; and &lt;b&gt;Measure the mic to calibrate&lt;/b&gt; (one after the other), or &lt;b&gt;Measure both&lt;/b&gt; (side by side). A measurement takes about 5 seconds; keep quiet and do not move the microphones.&lt;br&gt;&lt;br&gt;&lt;b&gt;How to use it&lt;/b&gt;&lt;br&gt;1. Set one input to &quot;Reference signal&quot; (I/O setup), press &lt;b&gt;▶ Measure&lt;/b&gt; and play pink noise: the transfer function must run.&lt;br&gt;2. Place the loudspeaker about 1–2 m from the microphones, away from walls.&lt;br&gt;3. Measure each microphone at least 3 times, moving it out and back in between; the result is the average.</source>
        <translation>&lt;b&gt;何をするか&lt;/b&gt;&lt;br&gt;押すたびに測定が 1 回追加されます：&lt;b&gt;基準マイクを測定&lt;/b&gt; と &lt;b&gt;校正するマイクを測定&lt;/b&gt;（順番に）、または &lt;b&gt;両方を測定&lt;/b&gt;（並べて）。1 回の測定は約 5 秒です。静かにして、マイクを動かさないでください。&lt;br&gt;&lt;br&gt;&lt;b&gt;使い方&lt;/b&gt;&lt;br&gt;1. 入力の 1 つを「リファレンス信号」にし（I/O設定）、&lt;b&gt;▶ 測定&lt;/b&gt; を押してピンクノイズを流します。伝達関数が動いている必要があります。&lt;br&gt;2. スピーカーをマイクから 1～2 m 離し、壁から離して置きます。&lt;br&gt;3. 各マイクを少なくとも 3 回測定し、その間にマイクを外して付け直します。結果はその平均です。</translation>
    </message>
    <message>
        <source>Start again</source>
        <translation>やり直す</translation>
    </message>
    <message>
        <source>&lt;b&gt;What does it do?&lt;/b&gt;&lt;br&gt;Forgets all measurements of both microphones and clears the result, to begin anew.&lt;br&gt;&lt;br&gt;&lt;b&gt;Good to know&lt;/b&gt;&lt;br&gt;Changing the method, a microphone, the arrangement or an input does the same by itself. A change of the time window keeps the measurements.</source>
        <translation>&lt;b&gt;何をするか&lt;/b&gt;&lt;br&gt;両方のマイクの測定をすべて破棄し、結果を消して最初からやり直します。&lt;br&gt;&lt;br&gt;&lt;b&gt;知っておくと便利&lt;/b&gt;&lt;br&gt;方式、マイク、配置、入力を変えたときも自動で同じことが行われます。時間窓を変えても測定は残ります。</translation>
    </message>
    <message>
        <source>Result</source>
        <translation>結果</translation>
    </message>
    <message>
        <source>&lt;b&gt;How to read it&lt;/b&gt;&lt;br&gt;The response of the microphone to calibrate, 0 dB at 1 kHz, from 20 Hz to 20 kHz. With more than one measurement, two faint lines show the spread of the measurements around it.&lt;br&gt;&lt;br&gt;&lt;b&gt;Good to know&lt;/b&gt;&lt;br&gt;The lines below the graph point out what may make the result less dependable:&lt;br&gt;• measurements that differ by more than 1 dB: place the microphones exactly the same way and measure again;&lt;br&gt;• low coherence: play the pink noise louder or make the room quieter;&lt;br&gt;• fewer than 3 measurements of a microphone;&lt;br&gt;• the low frequencies below the limit of the time window.</source>
        <translation>&lt;b&gt;見方&lt;/b&gt;&lt;br&gt;校正するマイクの特性で、1 kHz を 0 dB として 20 Hz～20 kHz を表示します。測定が複数あるときは、2 本の薄い線が測定のばらつきを示します。&lt;br&gt;&lt;br&gt;&lt;b&gt;知っておくと便利&lt;/b&gt;&lt;br&gt;グラフの下の行は、結果の信頼性を下げる要因を示します：&lt;br&gt;• 測定どうしの差が 1 dB を超える：マイクをまったく同じように置いて測定し直してください。&lt;br&gt;• コヒーレンスが低い：ピンクノイズを大きくするか、部屋を静かにしてください。&lt;br&gt;• マイクの測定が 3 回未満。&lt;br&gt;• 時間窓の限界より下の低域。</translation>
    </message>
    <message>
        <source>Save to the mic to calibrate</source>
        <translation>校正するマイクに保存</translation>
    </message>
    <message>
        <source>&lt;b&gt;What does it do?&lt;/b&gt;&lt;br&gt;Stores the result as the response of the microphone to calibrate, at once: &quot;How it was made&quot; becomes &quot;Comparison calibration&quot; or &quot;Relative calibration&quot;, the date today, and the source &quot;Compared with …&quot; or &quot;Matched to …&quot; with the reference&apos;s name.&lt;br&gt;&lt;br&gt;&lt;b&gt;Good to know&lt;/b&gt;&lt;br&gt;• It is used for every input this microphone is assigned to.&lt;br&gt;• When the microphone has a response from the maker&apos;s calibration file, Orvane asks before replacing it.</source>
        <translation>&lt;b&gt;何をするか&lt;/b&gt;&lt;br&gt;結果を校正するマイクの特性としてすぐに保存します。「作成方法」は「比較校正」または「相対校正」に、日付は今日に、出典は基準マイクの名前を入れた「… と比較」または「… に合わせた」になります。&lt;br&gt;&lt;br&gt;&lt;b&gt;知っておくと便利&lt;/b&gt;&lt;br&gt;• このマイクを割り当てたすべての入力で使われます。&lt;br&gt;• マイクにメーカーの校正ファイルによる特性があるときは、置き換える前に確認されます。</translation>
    </message>
    <message>
        <source>Impulse response: what it is</source>
        <translation>インパルス応答：概要</translation>
    </message>
    <message>
        <source>&lt;b&gt;What is it?&lt;/b&gt;&lt;br&gt;An impulse response is how a room (or a sound system) answers one very short click: first the direct sound from the loudspeaker, then the reflections from walls and ceiling, then the reverberation that slowly dies away. This screen plays a test signal once, records every input set to &lt;b&gt;Measurement mic&lt;/b&gt; and turns each recording into an impulse response. From it Orvane works out the room-acoustic values: the reverberation times &lt;b&gt;EDT&lt;/b&gt;, &lt;b&gt;T20&lt;/b&gt; and &lt;b&gt;T30&lt;/b&gt;, the clarity &lt;b&gt;C50&lt;/b&gt; and &lt;b&gt;C80&lt;/b&gt;, the definition &lt;b&gt;D50&lt;/b&gt;, the direct-to-reverberant ratio and the speech transmission index &lt;b&gt;STI&lt;/b&gt;.&lt;br&gt;&lt;br&gt;&lt;b&gt;When to use it&lt;/b&gt;&lt;br&gt;• How reverberant is a hall, a church, a classroom or a meeting room?&lt;br&gt;• Will speech be understood (STI, D50, C50)?&lt;br&gt;• Before and after adding absorbers or curtains.&lt;br&gt;• To see single reflections or echoes in the waveform.&lt;br&gt;&lt;br&gt;&lt;b&gt;How to start&lt;/b&gt;&lt;br&gt;1. In &lt;b&gt;I/O setup&lt;/b&gt;, set the microphone&apos;s input to &quot;Measurement mic&quot;. The test signal goes out on the outputs chosen in the signal generator, at its output level. A reference input is not needed; when an input is set to &quot;Reference signal&quot; (a short cable from an output back to an input), the recording is compared with what really went out instead of with the test signal.&lt;br&gt;2. Press &lt;b&gt;▶ Measure&lt;/b&gt; at the top right, then choose &lt;b&gt;Signal&lt;/b&gt;, &lt;b&gt;Length&lt;/b&gt;, &lt;b&gt;Decay time&lt;/b&gt; and &lt;b&gt;Bands&lt;/b&gt;.&lt;br&gt;3. Press &lt;b&gt;● Measure with a sweep&lt;/b&gt; and keep quiet until the countdown on the status line ends. The values are then calculated in the background.&lt;br&gt;4. Read the graph (&lt;b&gt;Show&lt;/b&gt;: decay, waveform or waterfall), the &lt;b&gt;Values per band&lt;/b&gt; and the &lt;b&gt;Assessment&lt;/b&gt;.&lt;br&gt;&lt;br&gt;&lt;b&gt;Good to know&lt;/b&gt;&lt;br&gt;• Each press measures once; it is not a live display. The results stay until the next measurement or WAV file replaces them.&lt;br&gt;• You can also open a WAV file of an impulse response (&lt;b&gt;Open WAV…&lt;/b&gt;) and save a result as WAV.&lt;br&gt;• The values hold for this microphone position: measure at several places of the audience area for a complete picture.</source>
        <translation>&lt;b&gt;これは何？&lt;/b&gt;&lt;br&gt;インパルス応答は、部屋（または音響システム）がごく短いクリック音にどう応えるかを表したものです。最初にスピーカーからの直接音、次に壁や天井からの反射音、そしてゆっくり消えていく残響が続きます。この画面はテスト信号を1回再生し、&lt;b&gt;測定用マイク&lt;/b&gt; に設定したすべての入力を録音して、それぞれをインパルス応答に変換します。そこから室内音響の値を求めます：残響時間 &lt;b&gt;EDT&lt;/b&gt;・&lt;b&gt;T20&lt;/b&gt;・&lt;b&gt;T30&lt;/b&gt;、明瞭度 &lt;b&gt;C50&lt;/b&gt;・&lt;b&gt;C80&lt;/b&gt;、鮮明度 &lt;b&gt;D50&lt;/b&gt;、直接音と残響音の比、音声伝送指数 &lt;b&gt;STI&lt;/b&gt; です。&lt;br&gt;&lt;br&gt;&lt;b&gt;使う場面&lt;/b&gt;&lt;br&gt;• ホール、教会、教室、会議室の響きはどのくらいか&lt;br&gt;• 話し声は聞き取れるか（STI、D50、C50）&lt;br&gt;• 吸音材やカーテンを入れる前と後の比較&lt;br&gt;• 波形で個々の反射やエコーを見たいとき&lt;br&gt;&lt;br&gt;&lt;b&gt;始め方&lt;/b&gt;&lt;br&gt;1. &lt;b&gt;I/O設定&lt;/b&gt;で、マイクをつないだ入力を「測定用マイク」にします。テスト信号はシグナルジェネレーターで選んだ出力から、その出力レベルで出ます。リファレンス入力はなくてもかまいません。入力を「リファレンス信号」にしてあれば（出力から入力へ戻す短いケーブル）、録音をテスト信号ではなく実際に出た信号と比べます。&lt;br&gt;2. 右上の &lt;b&gt;▶ 測定&lt;/b&gt; を押し、&lt;b&gt;信号&lt;/b&gt;・&lt;b&gt;長さ&lt;/b&gt;・&lt;b&gt;減衰時間&lt;/b&gt;・&lt;b&gt;バンド&lt;/b&gt;を選びます。&lt;br&gt;3. &lt;b&gt;● スイープで測定&lt;/b&gt; を押し、ステータス行のカウントダウンが終わるまで静かにします。その後、値がバックグラウンドで計算されます。&lt;br&gt;4. グラフ（&lt;b&gt;表示&lt;/b&gt;：減衰・波形・ウォーターフォール）、&lt;b&gt;バンド別の値&lt;/b&gt;、&lt;b&gt;評価&lt;/b&gt;を読みます。&lt;br&gt;&lt;br&gt;&lt;b&gt;知っておくと便利&lt;/b&gt;&lt;br&gt;• 1回押すと1回測定します。リアルタイム表示ではありません。結果は次の測定かWAVファイルで置き換わるまで残ります。&lt;br&gt;• インパルス応答のWAVファイルを開くこと（&lt;b&gt;WAVを開く…&lt;/b&gt;）や、結果をWAVで保存することもできます。&lt;br&gt;• 値はこのマイク位置でのものです。客席のいくつかの場所で測ると全体像がわかります。</translation>
    </message>
    <message>
        <source>&lt;b&gt;What is it?&lt;/b&gt;&lt;br&gt;The test signal that is played once for the measurement. The measure button follows the choice: &lt;b&gt;● Measure with a sweep&lt;/b&gt; or &lt;b&gt;● Measure with noise&lt;/b&gt;.&lt;br&gt;&lt;br&gt;&lt;b&gt;The choices&lt;/b&gt;&lt;br&gt;• &lt;b&gt;Sweep&lt;/b&gt;: a sine tone that glides from 20 Hz up to 20 kHz (at most 0.45 × the sample rate). The usual choice: it puts much energy into every frequency and usually gives the clearest decay above the background noise.&lt;br&gt;• &lt;b&gt;Pink noise&lt;/b&gt;: a burst of pink noise over the same frequency range. Every noise measurement uses the same noise, so results can be compared. Use it when a sweep is not wanted, for example because a gliding tone would disturb people nearby.&lt;br&gt;&lt;br&gt;&lt;b&gt;Good to know&lt;/b&gt;&lt;br&gt;The result is labelled with the signal and its length, for example &quot;Sweep 5 s&quot; or &quot;Noise 5 s&quot;; the label appears in the report and in the timer&apos;s table.</source>
        <translation>&lt;b&gt;これは何？&lt;/b&gt;&lt;br&gt;測定のために1回再生するテスト信号です。測定ボタンの表示もこの選択に合わせて &lt;b&gt;● スイープで測定&lt;/b&gt; または &lt;b&gt;● ノイズで測定&lt;/b&gt; になります。&lt;br&gt;&lt;br&gt;&lt;b&gt;選択肢&lt;/b&gt;&lt;br&gt;• &lt;b&gt;スイープ&lt;/b&gt;：20 Hz から 20 kHz（最大でサンプルレートの 0.45 倍）まで滑らかに上がるサイン波。通常はこちらです。すべての周波数に十分なエネルギーを与え、たいてい暗騒音に対して最もはっきりした減衰が得られます。&lt;br&gt;• &lt;b&gt;ピンクノイズ&lt;/b&gt;：同じ周波数範囲のピンクノイズを一定時間鳴らします。ノイズでの測定は毎回同じノイズを使うので、結果を比べられます。スイープ音が周囲の人の迷惑になる場合などに使います。&lt;br&gt;&lt;br&gt;&lt;b&gt;知っておくと便利&lt;/b&gt;&lt;br&gt;結果には信号と長さのラベル（例：「Sweep 5 s」「Noise 5 s」）が付き、レポートやタイマーの表に載ります。</translation>
    </message>
    <message>
        <source>Length</source>
        <translation>長さ</translation>
    </message>
    <message>
        <source>&lt;b&gt;What is it?&lt;/b&gt;&lt;br&gt;How long the test signal plays: 1, 2, 5, 10 or 20 seconds (5 s at the first start).&lt;br&gt;&lt;br&gt;&lt;b&gt;Which one to choose&lt;/b&gt;&lt;br&gt;• &lt;b&gt;5 s&lt;/b&gt;: the usual choice.&lt;br&gt;• &lt;b&gt;10 s or 20 s&lt;/b&gt;: noisy spaces and large halls. A longer signal carries more energy, so the decay reaches further above the background noise (more dynamic range, needed for T30).&lt;br&gt;• &lt;b&gt;1 s or 2 s&lt;/b&gt;: quick checks in quiet rooms.&lt;br&gt;&lt;br&gt;&lt;b&gt;Good to know&lt;/b&gt;&lt;br&gt;The recording lasts the length plus the &lt;b&gt;Decay time&lt;/b&gt; plus half a second; the room must stay quiet all that time. The status line counts the seconds down.</source>
        <translation>&lt;b&gt;これは何？&lt;/b&gt;&lt;br&gt;テスト信号を再生する時間です：1、2、5、10、20 秒（初回は 5 秒）。&lt;br&gt;&lt;br&gt;&lt;b&gt;どれを選ぶか&lt;/b&gt;&lt;br&gt;• &lt;b&gt;5 秒&lt;/b&gt;：通常はこれです。&lt;br&gt;• &lt;b&gt;10 秒・20 秒&lt;/b&gt;：騒がしい場所や大きなホール。信号が長いほどエネルギーが多くなり、減衰が暗騒音より深くまで届きます（ダイナミックレンジが広がり、T30 に必要です）。&lt;br&gt;• &lt;b&gt;1 秒・2 秒&lt;/b&gt;：静かな部屋での簡単な確認。&lt;br&gt;&lt;br&gt;&lt;b&gt;知っておくと便利&lt;/b&gt;&lt;br&gt;録音は、長さに &lt;b&gt;減衰時間&lt;/b&gt; と 0.5 秒を加えた時間だけ続きます。その間ずっと静かにしてください。ステータス行に残り秒数が表示されます。</translation>
    </message>
    <message>
        <source>Decay time</source>
        <translation>減衰時間</translation>
    </message>
    <message>
        <source>&lt;b&gt;What is it?&lt;/b&gt;&lt;br&gt;How long Orvane goes on recording after the test signal has ended, so that the reverberation can die away: 1, 2, 4 or 8 seconds (2 s at the first start). The impulse response is as long as the decay time plus half a second.&lt;br&gt;&lt;br&gt;&lt;b&gt;Which one to choose&lt;/b&gt;&lt;br&gt;Choose clearly more than the reverberation time you expect:&lt;br&gt;• &lt;b&gt;1 s&lt;/b&gt;: small, furnished rooms.&lt;br&gt;• &lt;b&gt;2 s&lt;/b&gt;: most rooms and halls.&lt;br&gt;• &lt;b&gt;4 s&lt;/b&gt; or &lt;b&gt;8 s&lt;/b&gt;: churches, sports halls and other very reverberant spaces.&lt;br&gt;&lt;br&gt;&lt;b&gt;Common mistakes&lt;/b&gt;&lt;br&gt;A decay time that is too short cuts off the end of the reverberation: T20 and T30 may then not be measured, and the waterfall ends early. A much longer one only makes the measurement take longer.</source>
        <translation>&lt;b&gt;これは何？&lt;/b&gt;&lt;br&gt;テスト信号が終わった後、残響が消えるまで録音を続ける時間です：1、2、4、8 秒（初回は 2 秒）。インパルス応答の長さは、減衰時間に 0.5 秒を加えた長さになります。&lt;br&gt;&lt;br&gt;&lt;b&gt;どれを選ぶか&lt;/b&gt;&lt;br&gt;予想される残響時間より十分長くしてください：&lt;br&gt;• &lt;b&gt;1 秒&lt;/b&gt;：家具のある小さな部屋&lt;br&gt;• &lt;b&gt;2 秒&lt;/b&gt;：たいていの部屋やホール&lt;br&gt;• &lt;b&gt;4 秒&lt;/b&gt;・&lt;b&gt;8 秒&lt;/b&gt;：教会、体育館など響きのとても長い空間&lt;br&gt;&lt;br&gt;&lt;b&gt;よくある間違い&lt;/b&gt;&lt;br&gt;減衰時間が短すぎると残響の終わりが切れてしまい、T20 や T30 が測れないことがあります。ウォーターフォールも途中で終わります。長すぎても測定に時間がかかるだけです。</translation>
    </message>
    <message>
        <source>&lt;b&gt;What is it?&lt;/b&gt;&lt;br&gt;The frequency bands in which the values (EDT, T20, T30, C50, C80, D50) are worked out, besides the whole response.&lt;br&gt;&lt;br&gt;&lt;b&gt;The choices&lt;/b&gt;&lt;br&gt;• &lt;b&gt;Octave&lt;/b&gt;: eight bands from 63 Hz to 8 kHz. The usual choice, and the one most reports use.&lt;br&gt;• &lt;b&gt;1/3 octave&lt;/b&gt;: 24 bands from about 50 Hz to 10 kHz, for more detail.&lt;br&gt;• &lt;b&gt;Your own…&lt;/b&gt;: bands you write yourself, each as lowest–highest frequency in Hz, separated by commas, for example 100-400, 400-1.6k, 1.6k-6.4k. Each band must lie between 10 Hz and 24 kHz, and its upper frequency must be at least 10 % above the lower one.&lt;br&gt;&lt;br&gt;&lt;b&gt;Good to know&lt;/b&gt;&lt;br&gt;• Changing the bands analyses the results on screen again; there is no need to measure again.&lt;br&gt;• Narrow bands at low frequencies ring by themselves. A decay time shorter than twice that ringing is marked as not reliable (in parentheses).</source>
        <translation>&lt;b&gt;これは何？&lt;/b&gt;&lt;br&gt;応答全体に加えて、値（EDT、T20、T30、C50、C80、D50）を求める周波数バンドです。&lt;br&gt;&lt;br&gt;&lt;b&gt;選択肢&lt;/b&gt;&lt;br&gt;• &lt;b&gt;オクターブ&lt;/b&gt;：63 Hz から 8 kHz までの 8 バンド。通常はこれで、多くのレポートもこの形です。&lt;br&gt;• &lt;b&gt;1/3 オクターブ&lt;/b&gt;：約 50 Hz から 10 kHz までの 24 バンド。より細かく見たいときに。&lt;br&gt;• &lt;b&gt;自分で指定…&lt;/b&gt;：自分で書いたバンド。それぞれ「最低–最高周波数（Hz）」で書き、コンマで区切ります。例：100-400, 400-1.6k, 1.6k-6.4k。各バンドは 10 Hz～24 kHz の範囲で、上の周波数は下の周波数より 10 % 以上高くしてください。&lt;br&gt;&lt;br&gt;&lt;b&gt;知っておくと便利&lt;/b&gt;&lt;br&gt;• バンドを変えると、画面の結果が解析し直されます。測り直す必要はありません。&lt;br&gt;• 低い周波数の狭いバンドはフィルター自体が響きます。その響きの 2 倍より短い減衰時間は「信頼できない」（かっこ付き）と表示されます。</translation>
    </message>
    <message>
        <source>Measure with a sweep</source>
        <translation>スイープで測定</translation>
    </message>
    <message>
        <source>&lt;b&gt;What does it do?&lt;/b&gt;&lt;br&gt;Starts one measurement: the chosen &lt;b&gt;Signal&lt;/b&gt; is played once on the signal generator&apos;s outputs at its output level, every &quot;Measurement mic&quot; input (and the first &quot;Reference signal&quot; input) is recorded, and the impulse responses are calculated. A continuous test signal of the signal generator is switched off first. With pink noise the button reads &lt;b&gt;● Measure with noise&lt;/b&gt;.&lt;br&gt;&lt;br&gt;&lt;b&gt;How to use it&lt;/b&gt;&lt;br&gt;1. Start the measurement with &lt;b&gt;▶ Measure&lt;/b&gt; (top right).&lt;br&gt;2. Set the output level so that the test signal is clearly louder than the room, without overloading the inputs.&lt;br&gt;3. Press the button and keep quiet. The status line shows &quot;Measuring… keep quiet&quot; with the seconds left; the button becomes &lt;b&gt;■ Stop the measurement&lt;/b&gt; and stops it when pressed.&lt;br&gt;&lt;br&gt;&lt;b&gt;Common mistakes&lt;/b&gt;&lt;br&gt;• The button cannot be pressed: the measurement is not running, no input is set to &quot;Measurement mic&quot;, or there is no output device (the status line says which).&lt;br&gt;• Too loud: &quot;The input was overloaded…&quot; appears. Turn the generator or the input gain down and measure again.&lt;br&gt;• Too quiet, or talking and doors during the measurement: little dynamic range and values in parentheses.</source>
        <translation>&lt;b&gt;何をするか&lt;/b&gt;&lt;br&gt;1回の測定を始めます。選んだ&lt;b&gt;信号&lt;/b&gt;をシグナルジェネレーターの出力から、その出力レベルで1回再生し、「測定用マイク」のすべての入力（と最初の「リファレンス信号」入力）を録音して、インパルス応答を計算します。シグナルジェネレーターが連続でテスト信号を出していれば、先に止めます。ピンクノイズを選んでいるとボタンは &lt;b&gt;● ノイズで測定&lt;/b&gt; になります。&lt;br&gt;&lt;br&gt;&lt;b&gt;使い方&lt;/b&gt;&lt;br&gt;1. 右上の &lt;b&gt;▶ 測定&lt;/b&gt; で測定を開始します。&lt;br&gt;2. テスト信号が部屋の音よりはっきり大きく、入力が過大にならない出力レベルにします。&lt;br&gt;3. ボタンを押して静かにします。ステータス行に「測定中… 静かに」と残り秒数が出ます。ボタンは &lt;b&gt;■ 測定を停止&lt;/b&gt; に変わり、押すと測定を止めます。&lt;br&gt;&lt;br&gt;&lt;b&gt;よくある間違い&lt;/b&gt;&lt;br&gt;• ボタンが押せない：測定が動いていない、「測定用マイク」の入力がない、または出力デバイスがない（ステータス行に理由が出ます）。&lt;br&gt;• 大きすぎる：「入力が過大になりました…」と出ます。シグナルジェネレーターか入力ゲインを下げて測り直してください。&lt;br&gt;• 小さすぎる、または測定中の話し声やドアの音：ダイナミックレンジが足りず、値がかっこ付きになります。</translation>
    </message>
    <message>
        <source>Open WAV</source>
        <translation>WAVを開く</translation>
    </message>
    <message>
        <source>&lt;b&gt;What does it do?&lt;/b&gt;&lt;br&gt;Opens a WAV file that holds an impulse response (saved by Orvane or another program) and analyses it like a measurement, in the bands chosen. Each channel of the file becomes one result, up to eight channels; the results are named after the file. The results on screen are replaced.&lt;br&gt;&lt;br&gt;&lt;b&gt;Good to know&lt;/b&gt;&lt;br&gt;• 16-, 24- and 32-bit PCM files and 32- or 64-bit floating-point files can be read, mono or multi-channel.&lt;br&gt;• The file is used as it is: nothing is cut off at its start.&lt;br&gt;• The folder of the last file opened or saved is offered next time.&lt;br&gt;&lt;br&gt;&lt;b&gt;Common mistakes&lt;/b&gt;&lt;br&gt;The file must hold the impulse response itself, not a recording of a sweep or of noise.</source>
        <translation>&lt;b&gt;何をするか&lt;/b&gt;&lt;br&gt;インパルス応答が入ったWAVファイル（Orvaneや他のプログラムで保存したもの）を開き、選んだバンドで測定と同じように解析します。ファイルの各チャンネルが1つの結果になります（最大 8 チャンネル）。結果にはファイル名が付きます。画面の結果は置き換わります。&lt;br&gt;&lt;br&gt;&lt;b&gt;知っておくと便利&lt;/b&gt;&lt;br&gt;• 16・24・32 ビットのPCMと、32・64 ビット浮動小数点のファイルを、モノラルでもマルチチャンネルでも読めます。&lt;br&gt;• ファイルはそのまま使われます。先頭は切り取られません。&lt;br&gt;• 最後に開いた、または保存したフォルダーが次回も表示されます。&lt;br&gt;&lt;br&gt;&lt;b&gt;よくある間違い&lt;/b&gt;&lt;br&gt;ファイルにはインパルス応答そのものが入っている必要があります。スイープやノイズを録音しただけのファイルは使えません。</translation>
    </message>
    <message>
        <source>Save as WAV</source>
        <translation>WAVで保存</translation>
    </message>
    <message>
        <source>&lt;b&gt;What does it do?&lt;/b&gt;&lt;br&gt;Saves the result chosen under &lt;b&gt;Result&lt;/b&gt; as a mono WAV file (32-bit floating point, at its own sample rate). The name offered is the result&apos;s name and today&apos;s date.&lt;br&gt;&lt;br&gt;&lt;b&gt;When to use it&lt;/b&gt;&lt;br&gt;• To keep a measurement and open it again later with &lt;b&gt;Open WAV…&lt;/b&gt;.&lt;br&gt;• To use the impulse response in another program, for example an acoustics program or a convolution reverb.&lt;br&gt;&lt;br&gt;&lt;b&gt;Good to know&lt;/b&gt;&lt;br&gt;The button works only while nothing is being measured or calculated and one result is chosen (not &quot;All mics (overlaid)&quot;). A measured response starts 10 ms before the direct sound.</source>
        <translation>&lt;b&gt;何をするか&lt;/b&gt;&lt;br&gt;&lt;b&gt;結果&lt;/b&gt;で選んだ結果を、モノラルのWAVファイル（32 ビット浮動小数点、元のサンプルレート）で保存します。ファイル名の候補は結果の名前と今日の日付です。&lt;br&gt;&lt;br&gt;&lt;b&gt;使う場面&lt;/b&gt;&lt;br&gt;• 測定を保存して、後で &lt;b&gt;WAVを開く…&lt;/b&gt; で開き直したいとき&lt;br&gt;• インパルス応答を他のプログラム（音響解析ソフトやコンボリューションリバーブなど）で使いたいとき&lt;br&gt;&lt;br&gt;&lt;b&gt;知っておくと便利&lt;/b&gt;&lt;br&gt;測定や計算の最中でなく、結果が1つ選ばれているとき（「全マイク（重ね表示）」ではないとき）だけ使えます。測定した応答は直接音の 10 ms 前から始まります。</translation>
    </message>
    <message>
        <source>&lt;b&gt;What is it?&lt;/b&gt;&lt;br&gt;Chooses which result the graph, the values table and the assessment show: one entry per measurement mic (named after its input) or per channel of an opened WAV file.&lt;br&gt;&lt;br&gt;&lt;b&gt;All mics (overlaid)&lt;/b&gt;&lt;br&gt;With two or more results a last entry &lt;b&gt;All mics (overlaid)&lt;/b&gt; appears: the decay curves or waveforms of all microphones are drawn over one another in their colours, and the table becomes &lt;b&gt;Values per mic&lt;/b&gt; with an &lt;b&gt;Average&lt;/b&gt; column. After a measurement with several microphones this entry is chosen first.&lt;br&gt;&lt;br&gt;&lt;b&gt;Good to know&lt;/b&gt;&lt;br&gt;After the next measurement the same entry stays chosen as long as its name is still there.</source>
        <translation>&lt;b&gt;これは何？&lt;/b&gt;&lt;br&gt;グラフ、値の表、評価にどの結果を表示するかを選びます。測定用マイクごと（入力名が付きます）、または開いたWAVファイルのチャンネルごとに1項目あります。&lt;br&gt;&lt;br&gt;&lt;b&gt;全マイク（重ね表示）&lt;/b&gt;&lt;br&gt;結果が2つ以上あると、最後に &lt;b&gt;全マイク（重ね表示）&lt;/b&gt; が現れます。すべてのマイクの減衰曲線や波形をそれぞれの色で重ねて描き、表は &lt;b&gt;平均&lt;/b&gt; 列付きの &lt;b&gt;マイク別の値&lt;/b&gt; になります。複数のマイクで測定した直後は、この項目が選ばれています。&lt;br&gt;&lt;br&gt;&lt;b&gt;知っておくと便利&lt;/b&gt;&lt;br&gt;次に測定した後も、同じ名前があれば同じ項目が選ばれたままです。</translation>
    </message>
    <message>
        <source>Show</source>
        <translation>表示</translation>
    </message>
    <message>
        <source>&lt;b&gt;What is it?&lt;/b&gt;&lt;br&gt;Which graph of the chosen result is drawn.&lt;br&gt;&lt;br&gt;&lt;b&gt;The choices&lt;/b&gt;&lt;br&gt;• &lt;b&gt;Decay&lt;/b&gt;: the decay curve, the energy over time and the background noise. The view for the reverberation time: see how fast and how evenly the sound dies away.&lt;br&gt;• &lt;b&gt;Waveform&lt;/b&gt;: the impulse response itself, scaled so that its peak is 1. Shows the direct sound and single reflections or echoes.&lt;br&gt;• &lt;b&gt;Waterfall&lt;/b&gt;: the spectra of short slices one after another, showing how each frequency dies away. It always uses the whole response, so &lt;b&gt;Band&lt;/b&gt; is disabled there.&lt;br&gt;&lt;br&gt;&lt;b&gt;Good to know&lt;/b&gt;&lt;br&gt;The choice is kept for the next start. The report always contains all three graphs of every result.</source>
        <translation>&lt;b&gt;これは何？&lt;/b&gt;&lt;br&gt;選んだ結果のどのグラフを描くかです。&lt;br&gt;&lt;br&gt;&lt;b&gt;選択肢&lt;/b&gt;&lt;br&gt;• &lt;b&gt;減衰&lt;/b&gt;：減衰曲線、時間ごとのエネルギー、暗騒音。残響時間を見るための表示で、音がどれだけ速く、どれだけ一様に消えるかがわかります。&lt;br&gt;• &lt;b&gt;波形&lt;/b&gt;：インパルス応答そのもの（ピークが 1 になるように表示）。直接音や個々の反射・エコーが見えます。&lt;br&gt;• &lt;b&gt;ウォーターフォール&lt;/b&gt;：短い区間のスペクトルを時間順に重ねたもので、周波数ごとの消え方がわかります。常に応答全体を使うので、&lt;b&gt;バンド&lt;/b&gt;は選べなくなります。&lt;br&gt;&lt;br&gt;&lt;b&gt;知っておくと便利&lt;/b&gt;&lt;br&gt;選択は次回の起動にも残ります。レポートには、どの結果についても3つのグラフすべてが入ります。</translation>
    </message>
    <message>
        <source>Band</source>
        <translation>バンド</translation>
    </message>
    <message>
        <source>&lt;b&gt;What is it?&lt;/b&gt;&lt;br&gt;The frequency band whose curves the &lt;b&gt;Decay&lt;/b&gt; and &lt;b&gt;Waveform&lt;/b&gt; graphs show: &lt;b&gt;All frequencies&lt;/b&gt; (the whole response) or one of the bands chosen under &lt;b&gt;Bands&lt;/b&gt;.&lt;br&gt;&lt;br&gt;&lt;b&gt;How to use it&lt;/b&gt;&lt;br&gt;• Choose a band here, or click a column (or its heading) in the values table.&lt;br&gt;• Compare low and middle bands: in many rooms the low frequencies ring longer.&lt;br&gt;&lt;br&gt;&lt;b&gt;Good to know&lt;/b&gt;&lt;br&gt;The waterfall always shows the whole response, so the band cannot be chosen while &lt;b&gt;Waterfall&lt;/b&gt; is shown.</source>
        <translation>&lt;b&gt;これは何？&lt;/b&gt;&lt;br&gt;&lt;b&gt;減衰&lt;/b&gt;と&lt;b&gt;波形&lt;/b&gt;のグラフに表示する周波数バンドです：&lt;b&gt;全周波数&lt;/b&gt;（応答全体）か、&lt;b&gt;バンド&lt;/b&gt;で選んだバンドの1つです。&lt;br&gt;&lt;br&gt;&lt;b&gt;使い方&lt;/b&gt;&lt;br&gt;• ここで選ぶか、値の表の列（または列見出し）をクリックします。&lt;br&gt;• 低いバンドと中音域のバンドを比べてみてください。多くの部屋では低音のほうが長く響きます。&lt;br&gt;&lt;br&gt;&lt;b&gt;知っておくと便利&lt;/b&gt;&lt;br&gt;ウォーターフォールは常に応答全体を表示するので、&lt;b&gt;ウォーターフォール&lt;/b&gt;の表示中はバンドを選べません。</translation>
    </message>
    <message>
        <source>Graph</source>
        <translation>グラフ</translation>
    </message>
    <message>
        <source>&lt;b&gt;How to read it&lt;/b&gt;&lt;br&gt;Time runs from left to right, measured from the arrival of the direct sound (0 s).&lt;br&gt;&lt;br&gt;&lt;b&gt;Decay&lt;/b&gt;&lt;br&gt;• &lt;b&gt;White line&lt;/b&gt;: the decay curve. 0 dB means all the sound energy still to come; it falls as the sound dies away. A straight, steep line means short, even reverberation; the reverberation time is the time the line would need to fall by 60 dB.&lt;br&gt;• &lt;b&gt;Coloured line&lt;/b&gt;: the energy at each moment (0 dB = its peak), in the result&apos;s colour.&lt;br&gt;• &lt;b&gt;Dashed line&lt;/b&gt;: the background noise. The further the decay falls before it reaches this line, the more reliable the values.&lt;br&gt;&lt;br&gt;&lt;b&gt;Waveform&lt;/b&gt;&lt;br&gt;The amplitude, with the peak at 1. The first large peak is the direct sound; later spikes are reflections. 1 ms later means about 34 cm more way for the sound.&lt;br&gt;&lt;br&gt;&lt;b&gt;Zoom&lt;/b&gt;&lt;br&gt;Draw a rectangle with the left mouse button, move with the right button, use the mouse wheel or the zoom buttons in the corner; a double click shows everything again.</source>
        <translation>&lt;b&gt;見方&lt;/b&gt;&lt;br&gt;時間は左から右へ進み、直接音が届いた時点（0 秒）から数えます。&lt;br&gt;&lt;br&gt;&lt;b&gt;減衰&lt;/b&gt;&lt;br&gt;• &lt;b&gt;白い線&lt;/b&gt;：減衰曲線。0 dB はこれから届くすべての音のエネルギーで、音が消えるにつれて下がります。まっすぐで急な線ほど、残響は短く一様です。残響時間は、この線が 60 dB 下がるのにかかる時間です。&lt;br&gt;• &lt;b&gt;色付きの線&lt;/b&gt;：各瞬間のエネルギー（0 dB＝そのピーク）。結果の色で描かれます。&lt;br&gt;• &lt;b&gt;破線&lt;/b&gt;：暗騒音。減衰がこの線に届くまでに深く下がるほど、値は信頼できます。&lt;br&gt;&lt;br&gt;&lt;b&gt;波形&lt;/b&gt;&lt;br&gt;振幅（ピーク＝1）。最初の大きなピークが直接音、その後のとがった部分が反射音です。1 ms 遅れると、音の通り道が約 34 cm 長いことになります。&lt;br&gt;&lt;br&gt;&lt;b&gt;ズーム&lt;/b&gt;&lt;br&gt;左ボタンで四角を描く、右ボタンで移動、マウスホイール、または隅のズームボタンを使います。ダブルクリックで全体表示に戻ります。</translation>
    </message>
    <message>
        <source>Values per band</source>
        <translation>バンド別の値</translation>
    </message>
    <message>
        <source>&lt;b&gt;How to read it&lt;/b&gt;&lt;br&gt;One column per band and a last column &lt;b&gt;All&lt;/b&gt; for the whole response:&lt;br&gt;• &lt;b&gt;EDT&lt;/b&gt;: early decay time, from the first 10 dB of the decay. Close to how reverberant the space sounds.&lt;br&gt;• &lt;b&gt;T20&lt;/b&gt;, &lt;b&gt;T30&lt;/b&gt;: the reverberation time (the time for a fall of 60 dB), from the decay between −5 and −25 dB or −35 dB.&lt;br&gt;• &lt;b&gt;C50&lt;/b&gt;: clarity for speech, the early sound (first 50 ms) against the later sound, in dB. &lt;b&gt;C80&lt;/b&gt;: the same for music (80 ms). Higher = clearer.&lt;br&gt;• &lt;b&gt;D50&lt;/b&gt;: the share of the sound energy that arrives within the first 50 ms.&lt;br&gt;• &lt;b&gt;Dynamic range&lt;/b&gt;: how far the decay falls before it meets the background noise.&lt;br&gt;&lt;br&gt;&lt;b&gt;Good to know&lt;/b&gt;&lt;br&gt;• A value in parentheses, like (1.27), is not reliable: too little decay above the noise, or a decay that is not straight. T20 needs 35 dB of dynamic range, T30 45 dB. A dash (—) means not measured.&lt;br&gt;• Click a column to show that band in the graph.&lt;br&gt;• With &lt;b&gt;All mics (overlaid)&lt;/b&gt; the table shows &lt;b&gt;Values per mic&lt;/b&gt;; the &lt;b&gt;Average&lt;/b&gt; uses only the values without parentheses.</source>
        <translation>&lt;b&gt;見方&lt;/b&gt;&lt;br&gt;バンドごとに1列、最後の &lt;b&gt;All&lt;/b&gt; 列は応答全体の値です：&lt;br&gt;• &lt;b&gt;EDT&lt;/b&gt;：初期減衰時間。減衰の最初の 10 dB から求めます。空間の響きの感じ方に近い値です。&lt;br&gt;• &lt;b&gt;T20&lt;/b&gt;・&lt;b&gt;T30&lt;/b&gt;：残響時間（60 dB 下がるのにかかる時間）。減衰の −5～−25 dB または −35 dB の部分から求めます。&lt;br&gt;• &lt;b&gt;C50&lt;/b&gt;：話し声の明瞭度。最初の 50 ms の音とそれ以降の音の比（dB）。&lt;b&gt;C80&lt;/b&gt; は音楽用（80 ms）。高いほど明瞭です。&lt;br&gt;• &lt;b&gt;D50&lt;/b&gt;：最初の 50 ms 以内に届く音のエネルギーの割合。&lt;br&gt;• &lt;b&gt;ダイナミックレンジ&lt;/b&gt;：減衰が暗騒音に届くまでにどれだけ下がるか。&lt;br&gt;&lt;br&gt;&lt;b&gt;知っておくと便利&lt;/b&gt;&lt;br&gt;• (1.27) のようにかっこ付きの値は信頼できません。暗騒音に対する減衰が足りないか、減衰がまっすぐではありません。T20 には 35 dB、T30 には 45 dB のダイナミックレンジが必要です。ダッシュ（—）は測れなかったことを示します。&lt;br&gt;• 列をクリックすると、そのバンドがグラフに表示されます。&lt;br&gt;• &lt;b&gt;全マイク（重ね表示）&lt;/b&gt;では表が &lt;b&gt;マイク別の値&lt;/b&gt; になります。&lt;b&gt;平均&lt;/b&gt; にはかっこの付かない値だけが使われます。</translation>
    </message>
    <message>
        <source>Assessment</source>
        <translation>評価</translation>
    </message>
    <message>
        <source>&lt;b&gt;What is it?&lt;/b&gt;&lt;br&gt;What the measured values say, in plain words: whether the measurement reached far enough above the background noise, the reverberation time and what kind of space it suggests, the balance of low and middle frequencies, clarity (D50), the direct-to-reverberant ratio and the STI, with advice where something could be better. With &lt;b&gt;All mics (overlaid)&lt;/b&gt; each microphone gets its own part.&lt;br&gt;&lt;br&gt;&lt;b&gt;Good to know&lt;/b&gt;&lt;br&gt;• The findings come from fixed rules: a guide, not a verdict. Check them with the graphs, your ears and measurements at other positions.&lt;br&gt;• The values hold for the space as measured: an audience absorbs sound and shortens the reverberation.&lt;br&gt;• The same findings go into the PDF report.</source>
        <translation>&lt;b&gt;これは何？&lt;/b&gt;&lt;br&gt;測定値からわかることを、わかりやすい言葉で示します。測定が暗騒音より十分深くまで届いたか、残響時間とそこから考えられる空間の種類、低音と中音の響きのバランス、鮮明度（D50）、直接音と残響音の比、STI などを、改善のヒントと一緒に示します。&lt;b&gt;全マイク（重ね表示）&lt;/b&gt;では、マイクごとに分けて表示します。&lt;br&gt;&lt;br&gt;&lt;b&gt;知っておくと便利&lt;/b&gt;&lt;br&gt;• 評価は決まったルールによるもので、目安であり判定ではありません。グラフ、自分の耳、ほかの位置での測定でも確かめてください。&lt;br&gt;• 値は測定したときの状態の空間のものです。聴衆がいると音が吸収され、残響は短くなります。&lt;br&gt;• 同じ評価がPDFレポートにも入ります。</translation>
    </message>
    <message>
        <source>Values of the whole response</source>
        <translation>応答全体の値</translation>
    </message>
    <message>
        <source>&lt;b&gt;What is it?&lt;/b&gt;&lt;br&gt;The main values of the chosen result for all frequencies together:&lt;br&gt;• &lt;b&gt;STI&lt;/b&gt; and &lt;b&gt;STIPA&lt;/b&gt;: speech transmission index from 0 (unintelligible) to 1 (perfect); from 0.60 it counts as good, from 0.75 as excellent.&lt;br&gt;• &lt;b&gt;D/R&lt;/b&gt;: the direct-to-reverberant ratio in dB. Above 0 the direct sound is louder than the reverberation at this position.&lt;br&gt;• &lt;b&gt;T30&lt;/b&gt;: the reverberation time of the whole response, when it could be measured.&lt;br&gt;&lt;br&gt;&lt;b&gt;Good to know&lt;/b&gt;&lt;br&gt;• STI and STIPA are worked out from the reverberation alone. Background noise and the level are not included: with noise, the real value is lower.&lt;br&gt;• With &lt;b&gt;All mics (overlaid)&lt;/b&gt; the line lists T30 and STI of every microphone in its colour.</source>
        <translation>&lt;b&gt;これは何？&lt;/b&gt;&lt;br&gt;選んだ結果の、全周波数をまとめた主な値です：&lt;br&gt;• &lt;b&gt;STI&lt;/b&gt;・&lt;b&gt;STIPA&lt;/b&gt;：音声伝送指数。0（聞き取れない）から 1（完全）まで。0.60 以上は良好、0.75 以上は非常に良好とされます。&lt;br&gt;• &lt;b&gt;D/R&lt;/b&gt;：直接音と残響音の比（dB）。0 より大きければ、この位置では直接音のほうが残響より大きいことを示します。&lt;br&gt;• &lt;b&gt;T30&lt;/b&gt;：応答全体の残響時間（測れた場合）。&lt;br&gt;&lt;br&gt;&lt;b&gt;知っておくと便利&lt;/b&gt;&lt;br&gt;• STI と STIPA は残響だけから求めています。暗騒音と音量は含まれていません。騒音があれば実際の値はもっと低くなります。&lt;br&gt;• &lt;b&gt;全マイク（重ね表示）&lt;/b&gt;では、すべてのマイクの T30 と STI がそれぞれの色で並びます。</translation>
    </message>
    <message>
        <source>Waterfall</source>
        <translation>ウォーターフォール</translation>
    </message>
    <message>
        <source>&lt;b&gt;How to read it&lt;/b&gt;&lt;br&gt;Twelve frequency responses of short slices of the impulse response, each starting a little later after the direct sound. Low frequencies are on the left, high on the right; the level is in dB, 0 dB being the strongest value of the first slice.&lt;br&gt;• The first slice is white and on top; later slices fade through the result&apos;s colour to a dark shade. The colour bar at the top right tells the time of each slice in milliseconds.&lt;br&gt;• Where later slices stay high, that frequency rings long: often room modes at low frequencies.&lt;br&gt;• Evenly falling slices mean an even decay over all frequencies.&lt;br&gt;&lt;br&gt;&lt;b&gt;Good to know&lt;/b&gt;&lt;br&gt;The time span and the slice length follow the reverberation time of the result (the title names the slice length). The waterfall always uses the whole response; the band choice does not apply.</source>
        <translation>&lt;b&gt;見方&lt;/b&gt;&lt;br&gt;インパルス応答を短い区間に切り、直接音から少しずつ遅らせた 12 個の周波数特性を重ねたものです。左が低音、右が高音、レベルは dB で、0 dB は最初の区間の最大値です。&lt;br&gt;• 最初の区間は白で一番手前に描かれ、後の区間ほど結果の色から暗い色へ薄れていきます。右上のカラーバーが各区間の時間（ミリ秒）を示します。&lt;br&gt;• 後の区間でもレベルが高いままの周波数は長く響いています。低音ではルームモードのことがよくあります。&lt;br&gt;• どの区間も一様に下がっていれば、全周波数で均一に減衰しています。&lt;br&gt;&lt;br&gt;&lt;b&gt;知っておくと便利&lt;/b&gt;&lt;br&gt;時間の範囲と区間の長さは結果の残響時間に合わせて決まります（区間の長さはタイトルに出ます）。ウォーターフォールは常に応答全体を使い、バンドの選択は関係しません。</translation>
    </message>
    <message>
        <source>Impulse response (transfer function)</source>
        <translation>インパルス応答（伝達関数）</translation>
    </message>
    <message>
        <source>&lt;b&gt;What does it do?&lt;/b&gt;&lt;br&gt;Shows or hides the graph of the live impulse response under the transfer-function graphs. It is calculated continuously from the transfer function of each shown microphone, so no extra test signal is needed: pink noise from the signal generator is enough.&lt;br&gt;&lt;br&gt;&lt;b&gt;How to use it&lt;/b&gt;&lt;br&gt;• Switch it on in &lt;b&gt;Details&lt;/b&gt;, beside the other graph buttons.&lt;br&gt;• The choice next to it sets the time shown: 20, 50, 100, 200 or 500 ms (50 ms at the first start).&lt;br&gt;&lt;br&gt;&lt;b&gt;When to use it&lt;/b&gt;&lt;br&gt;• To check the delay: with the right delay the main peak stands at 0 ms.&lt;br&gt;• To see reflections and the arrival of several loudspeakers.&lt;br&gt;&lt;br&gt;&lt;b&gt;Good to know&lt;/b&gt;&lt;br&gt;For reverberation times and room values use the impulse-response screen instead. The length that can be shown is limited by the FFT size: with 8192 at 48 kHz, about 0.17 s.</source>
        <translation>&lt;b&gt;何をするか&lt;/b&gt;&lt;br&gt;伝達関数のグラフの下に、リアルタイムのインパルス応答のグラフを表示または非表示にします。表示中の各マイクの伝達関数から常に計算するので、特別なテスト信号は要りません。シグナルジェネレーターのピンクノイズで十分です。&lt;br&gt;&lt;br&gt;&lt;b&gt;使い方&lt;/b&gt;&lt;br&gt;• &lt;b&gt;詳細&lt;/b&gt;の中、ほかのグラフのボタンの隣でオンにします。&lt;br&gt;• 隣の選択で表示する時間を決めます：20、50、100、200、500 ms（初回は 50 ms）。&lt;br&gt;&lt;br&gt;&lt;b&gt;使う場面&lt;/b&gt;&lt;br&gt;• ディレイの確認：ディレイが正しければ、主なピークは 0 ms に立ちます。&lt;br&gt;• 反射や、複数のスピーカーの音が届くようすを見たいとき&lt;br&gt;&lt;br&gt;&lt;b&gt;知っておくと便利&lt;/b&gt;&lt;br&gt;残響時間や室内音響の値には、インパルス応答の画面を使ってください。表示できる長さは FFT サイズで決まります。48 kHz で 8192 なら約 0.17 秒です。</translation>
    </message>
    <message>
        <source>Impulse response (live)</source>
        <translation>インパルス応答（リアルタイム）</translation>
    </message>
    <message>
        <source>&lt;b&gt;How to read it&lt;/b&gt;&lt;br&gt;The impulse response of each shown microphone, calculated from the live transfer function, in the microphone&apos;s colour. The amplitude is scaled so that the strongest peak of all curves is 1 (or −1).&lt;br&gt;• Time 0 is where the sound should arrive after the delay in force. With a correct delay the main peak stands at 0 ms.&lt;br&gt;• A little time before 0 is shown too: a peak there means the delay in force is too long.&lt;br&gt;• Peaks after the main peak are reflections or other loudspeakers; 1 ms means about 34 cm more way for the sound.&lt;br&gt;• A main peak that points downwards hints at inverted polarity.&lt;br&gt;&lt;br&gt;&lt;b&gt;Good to know&lt;/b&gt;&lt;br&gt;Like the other transfer-function graphs, it needs an input set to &quot;Reference signal&quot; and a signal playing through the system, for example pink noise. Use the zoom buttons in the corner to look closer.</source>
        <translation>&lt;b&gt;見方&lt;/b&gt;&lt;br&gt;表示中の各マイクのインパルス応答を、リアルタイムの伝達関数から計算し、マイクの色で描きます。振幅は、すべての曲線で最も大きいピークが 1（または −1）になるように合わせます。&lt;br&gt;• 時間 0 は、いま使われているディレイの後に音が届くはずの時点です。ディレイが正しければ主なピークは 0 ms にあります。&lt;br&gt;• 0 より少し前も表示されます。そこにピークがあれば、使われているディレイが長すぎます。&lt;br&gt;• 主なピークの後のピークは反射音やほかのスピーカーの音です。1 ms は音の通り道が約 34 cm 長いことを意味します。&lt;br&gt;• 主なピークが下向きなら、極性が反転している可能性があります。&lt;br&gt;&lt;br&gt;&lt;b&gt;知っておくと便利&lt;/b&gt;&lt;br&gt;ほかの伝達関数のグラフと同じく、「リファレンス信号」に設定した入力と、システムを通して流れる信号（ピンクノイズなど）が必要です。隅のズームボタンで拡大できます。</translation>
    </message>
    <message>
        <source>Choose by purpose</source>
        <translation>目的から選ぶ</translation>
    </message>
    <message>
        <source>&lt;b&gt;What is it?&lt;/b&gt;&lt;br&gt;A short cut for beginners: &lt;b&gt;Choose by purpose…&lt;/b&gt; asks what you want to measure and prepares the right screen for it.&lt;br&gt;&lt;br&gt;&lt;b&gt;The purposes&lt;/b&gt;&lt;br&gt;• &lt;b&gt;Frequency response of a loudspeaker&lt;/b&gt; and &lt;b&gt;Align two sounds (delay)&lt;/b&gt;: the transfer-function screen with pink noise, automatic delay and a fresh average.&lt;br&gt;• &lt;b&gt;Reverberation of a space&lt;/b&gt;: the impulse-response screen.&lt;br&gt;• &lt;b&gt;Sound level&lt;/b&gt;: the sound level screen.&lt;br&gt;&lt;br&gt;&lt;b&gt;Good to know&lt;/b&gt;&lt;br&gt;• The measurement is started when it is not running yet, but the signal generator is not: press &lt;b&gt;▶ Generate&lt;/b&gt; when you are ready.&lt;br&gt;• When an input is missing (a measurement mic, or for the transfer function a reference signal), a box &quot;One more step&quot; explains what to set and offers to open the I/O setup.</source>
        <translation>&lt;b&gt;これは何？&lt;/b&gt;&lt;br&gt;初めての方のための近道です。&lt;b&gt;目的から選ぶ…&lt;/b&gt; で何を測りたいかを選ぶと、それに合った画面を準備します。&lt;br&gt;&lt;br&gt;&lt;b&gt;目的&lt;/b&gt;&lt;br&gt;• &lt;b&gt;スピーカーの周波数特性&lt;/b&gt;・&lt;b&gt;2つの音をそろえる（ディレイ）&lt;/b&gt;：伝達関数の画面を、ピンクノイズ、自動ディレイ、平均のやり直しで準備します。&lt;br&gt;• &lt;b&gt;空間の残響&lt;/b&gt;：インパルス応答の画面。&lt;br&gt;• &lt;b&gt;音圧レベル&lt;/b&gt;：音圧レベルの画面。&lt;br&gt;&lt;br&gt;&lt;b&gt;知っておくと便利&lt;/b&gt;&lt;br&gt;• 測定が止まっていれば開始しますが、シグナルジェネレーターは開始しません。準備ができたら &lt;b&gt;▶ 発生&lt;/b&gt; を押してください。&lt;br&gt;• 必要な入力（測定用マイク、伝達関数ではリファレンス信号も）がないときは「あと一歩」という画面で設定方法を説明し、I/O設定を開けます。</translation>
    </message>
    <message>
        <source>Frequency response of a loudspeaker</source>
        <translation>スピーカーの周波数特性</translation>
    </message>
    <message>
        <source>&lt;b&gt;What is it?&lt;/b&gt;&lt;br&gt;Measures how evenly a loudspeaker (or a whole sound system) reproduces low, middle and high frequencies, as a transfer function: Orvane compares what the microphone hears with the signal sent to the loudspeaker.&lt;br&gt;&lt;br&gt;&lt;b&gt;What you need&lt;/b&gt;&lt;br&gt;• A measurement mic on an input set to &quot;Measurement mic&quot;.&lt;br&gt;• The generator output connected back to an input set to &quot;Reference signal&quot; (a short cable, or the loopback of the interface).&lt;br&gt;&lt;br&gt;&lt;b&gt;How to use it&lt;/b&gt;&lt;br&gt;1. Choose this purpose: the transfer-function screen opens with pink noise and automatic delay.&lt;br&gt;2. Press &lt;b&gt;▶ Generate&lt;/b&gt; in the signal generator and raise the level slowly until the noise is clearly louder than the room.&lt;br&gt;3. Read the magnitude graph: a flat line is an even response. Keep the result with &lt;b&gt;＋ Capture&lt;/b&gt; to compare it later.</source>
        <translation>&lt;b&gt;これは何？&lt;/b&gt;&lt;br&gt;スピーカー（または音響システム全体）が低音・中音・高音をどれだけ均一に再生するかを、伝達関数として測ります。マイクに届いた音と、スピーカーへ送った信号を比べます。&lt;br&gt;&lt;br&gt;&lt;b&gt;必要なもの&lt;/b&gt;&lt;br&gt;• 「測定用マイク」に設定した入力につないだ測定用マイク&lt;br&gt;• シグナルジェネレーターの出力を「リファレンス信号」に設定した入力へ戻す接続（短いケーブル、またはインターフェースのループバック）&lt;br&gt;&lt;br&gt;&lt;b&gt;使い方&lt;/b&gt;&lt;br&gt;1. この目的を選ぶと、伝達関数の画面がピンクノイズと自動ディレイで開きます。&lt;br&gt;2. シグナルジェネレーターの &lt;b&gt;▶ 発生&lt;/b&gt; を押し、ノイズが部屋の音よりはっきり大きくなるまでゆっくりレベルを上げます。&lt;br&gt;3. 振幅のグラフを読みます。平らな線ほど均一な特性です。&lt;b&gt;＋ キャプチャ&lt;/b&gt; で結果を残しておけば、後で比べられます。</translation>
    </message>
    <message>
        <source>Align two sounds (delay)</source>
        <translation>2つの音をそろえる（ディレイ）</translation>
    </message>
    <message>
        <source>&lt;b&gt;What is it?&lt;/b&gt;&lt;br&gt;Shows how late the sound of each loudspeaker arrives at the microphone, so that you can set the delays of the sound system (for example a delay loudspeaker against the main loudspeakers).&lt;br&gt;&lt;br&gt;&lt;b&gt;How to use it&lt;/b&gt;&lt;br&gt;1. Choose this purpose: the transfer-function screen opens with pink noise and automatic delay. It needs a reference signal input.&lt;br&gt;2. Press &lt;b&gt;▶ Generate&lt;/b&gt; and play one loudspeaker at a time.&lt;br&gt;3. Read the delay beside &lt;b&gt;Delay&lt;/b&gt; for each loudspeaker; the difference is the delay to set.&lt;br&gt;&lt;br&gt;&lt;b&gt;Tip&lt;/b&gt;&lt;br&gt;1 ms is about 34 cm of way for the sound. Switch on the impulse-response graph in &lt;b&gt;Details&lt;/b&gt; to see the arrivals as peaks.</source>
        <translation>&lt;b&gt;これは何？&lt;/b&gt;&lt;br&gt;各スピーカーの音がマイクにどれだけ遅れて届くかを示します。音響システムのディレイ設定（例えばメインスピーカーに対するディレイスピーカー）に使います。&lt;br&gt;&lt;br&gt;&lt;b&gt;使い方&lt;/b&gt;&lt;br&gt;1. この目的を選ぶと、伝達関数の画面がピンクノイズと自動ディレイで開きます。リファレンス信号の入力が必要です。&lt;br&gt;2. &lt;b&gt;▶ 発生&lt;/b&gt; を押し、スピーカーを1台ずつ鳴らします。&lt;br&gt;3. スピーカーごとに &lt;b&gt;ディレイ&lt;/b&gt; の横の値を読みます。その差が設定するディレイです。&lt;br&gt;&lt;br&gt;&lt;b&gt;ヒント&lt;/b&gt;&lt;br&gt;1 ms は音の通り道で約 34 cm です。&lt;b&gt;詳細&lt;/b&gt;でインパルス応答のグラフをオンにすると、到達がピークとして見えます。</translation>
    </message>
    <message>
        <source>Reverberation of a space</source>
        <translation>空間の残響</translation>
    </message>
    <message>
        <source>&lt;b&gt;What is it?&lt;/b&gt;&lt;br&gt;Measures how long a room, hall or church rings after a sound, with the impulse response: reverberation time, clarity and speech transmission index (STI).&lt;br&gt;&lt;br&gt;&lt;b&gt;How to use it&lt;/b&gt;&lt;br&gt;1. Choose this purpose: the impulse-response screen opens.&lt;br&gt;2. Place the loudspeaker and the microphone (a few metres apart, at a listener&apos;s position).&lt;br&gt;3. Press &lt;b&gt;● Measure with a sweep&lt;/b&gt; and keep quiet until the countdown ends.&lt;br&gt;4. Read the values per band and the assessment.&lt;br&gt;&lt;br&gt;&lt;b&gt;Good to know&lt;/b&gt;&lt;br&gt;It needs a measurement mic input and an output device; a reference input is not required. The sweep is played at the output level of the signal generator: check the level first.</source>
        <translation>&lt;b&gt;これは何？&lt;/b&gt;&lt;br&gt;部屋、ホール、教会などが音の後にどれだけ長く響くかを、インパルス応答で測ります。残響時間、明瞭度、音声伝送指数（STI）がわかります。&lt;br&gt;&lt;br&gt;&lt;b&gt;使い方&lt;/b&gt;&lt;br&gt;1. この目的を選ぶと、インパルス応答の画面が開きます。&lt;br&gt;2. スピーカーとマイクを置きます（数メートル離し、聴く人の位置に）。&lt;br&gt;3. &lt;b&gt;● スイープで測定&lt;/b&gt; を押し、カウントダウンが終わるまで静かにします。&lt;br&gt;4. バンド別の値と評価を読みます。&lt;br&gt;&lt;br&gt;&lt;b&gt;知っておくと便利&lt;/b&gt;&lt;br&gt;測定用マイクの入力と出力デバイスが必要です。リファレンス入力はなくてもかまいません。スイープはシグナルジェネレーターの出力レベルで再生されるので、先にレベルを確かめてください。</translation>
    </message>
    <message>
        <source>Sound level</source>
        <translation>音圧レベル</translation>
    </message>
    <message>
        <source>&lt;b&gt;What is it?&lt;/b&gt;&lt;br&gt;Opens the sound level screen with its meters (A-weighted, Fast, and Leq): how loud it is now, on average and at most.&lt;br&gt;&lt;br&gt;&lt;b&gt;Good to know&lt;/b&gt;&lt;br&gt;• Without calibration the levels are shown in dBFS (relative to the interface&apos;s full scale). For real levels in dB SPL, calibrate the microphone first: &lt;b&gt;Settings → SPL calibration&lt;/b&gt;.&lt;br&gt;• No reference input and no test signal are needed.</source>
        <translation>&lt;b&gt;これは何？&lt;/b&gt;&lt;br&gt;音圧レベルの画面をメーター（A 特性・Fast と Leq）付きで開きます。今どれだけ大きいか、平均や最大はどうかがわかります。&lt;br&gt;&lt;br&gt;&lt;b&gt;知っておくと便利&lt;/b&gt;&lt;br&gt;• 校正していないとレベルは dBFS（インターフェースのフルスケール基準）で表示されます。実際の dB SPL で見るには、先にマイクを校正してください：&lt;b&gt;設定 → SPL 校正&lt;/b&gt;。&lt;br&gt;• リファレンス入力もテスト信号も要りません。</translation>
    </message>
    <message>
        <source>Which measurement the timer runs</source>
        <translation>タイマーで行う測定</translation>
    </message>
    <message>
        <source>&lt;b&gt;What is it?&lt;/b&gt;&lt;br&gt;What the timer does by itself, again and again or at set times.&lt;br&gt;&lt;br&gt;&lt;b&gt;The choices&lt;/b&gt;&lt;br&gt;• &lt;b&gt;Transfer function: capture traces&lt;/b&gt;: every interval, the present result of every shown measurement mic becomes a trace and is saved as CSV.&lt;br&gt;• &lt;b&gt;Spectrum: save the band levels&lt;/b&gt;: every interval, the 1/3 octave and octave band levels of every input are saved as one CSV file.&lt;br&gt;• &lt;b&gt;Impulse response: measure again and again&lt;/b&gt;: the impulse response is measured with the settings of its screen; each result is saved as WAV and its values are added to one table (CSV). The first measurement starts at once.&lt;br&gt;• &lt;b&gt;Sound level: record a log at set times&lt;/b&gt;: a sound level log is started at the start time and stopped at the end time. Open it afterwards with &lt;b&gt;Logs…&lt;/b&gt; on the sound level screen.&lt;br&gt;&lt;br&gt;&lt;b&gt;Good to know&lt;/b&gt;&lt;br&gt;The measurement must be running (&lt;b&gt;▶ Measure&lt;/b&gt;), and the inputs the chosen measurement needs must be set.</source>
        <translation>&lt;b&gt;これは何？&lt;/b&gt;&lt;br&gt;タイマーが自動で、繰り返し、または決めた時刻に行うことです。&lt;br&gt;&lt;br&gt;&lt;b&gt;選択肢&lt;/b&gt;&lt;br&gt;• &lt;b&gt;伝達関数：トレースをキャプチャ&lt;/b&gt;：間隔ごとに、表示中のすべての測定用マイクの現在の結果をトレースにし、CSVで保存します。&lt;br&gt;• &lt;b&gt;スペクトル：バンドレベルを保存&lt;/b&gt;：間隔ごとに、すべての入力の 1/3 オクターブとオクターブのバンドレベルを1つのCSVファイルに保存します。&lt;br&gt;• &lt;b&gt;インパルス応答：繰り返し測定&lt;/b&gt;：その画面の設定でインパルス応答を測ります。結果は毎回WAVで保存され、値は1つの表（CSV）に追加されます。最初の測定はすぐに始まります。&lt;br&gt;• &lt;b&gt;音圧レベル：決めた時刻にログを記録&lt;/b&gt;：開始時刻に音圧レベルのログを始め、終了時刻に止めます。後で音圧レベルの画面の &lt;b&gt;ログ…&lt;/b&gt; で開きます。&lt;br&gt;&lt;br&gt;&lt;b&gt;知っておくと便利&lt;/b&gt;&lt;br&gt;測定が動いていること（&lt;b&gt;▶ 測定&lt;/b&gt;）と、選んだ測定に必要な入力が設定されていることが必要です。</translation>
    </message>
    <message>
        <source>Interval</source>
        <translation>間隔</translation>
    </message>
    <message>
        <source>&lt;b&gt;What is it?&lt;/b&gt;&lt;br&gt;The time between two captures or measurements: from every 10 seconds to every hour.&lt;br&gt;&lt;br&gt;&lt;b&gt;Good to know&lt;/b&gt;&lt;br&gt;• For the transfer function and the spectrum, the first capture is made one interval after the start; for the impulse response the first measurement starts at once.&lt;br&gt;• For the impulse response the interval counts from the start of each measurement. When a measurement with its calculation takes longer than the interval, the next one follows at once.&lt;br&gt;• A capture that comes late is not made up for: the next one follows one interval later.</source>
        <translation>&lt;b&gt;これは何？&lt;/b&gt;&lt;br&gt;キャプチャや測定の間の時間です。10 秒ごとから 1 時間ごとまで選べます。&lt;br&gt;&lt;br&gt;&lt;b&gt;知っておくと便利&lt;/b&gt;&lt;br&gt;• 伝達関数とスペクトルでは、最初のキャプチャは開始から1間隔後です。インパルス応答では最初の測定がすぐに始まります。&lt;br&gt;• インパルス応答では、間隔は各測定の開始から数えます。測定と計算が間隔より長くかかったときは、次の測定がすぐに続きます。&lt;br&gt;• 遅れたキャプチャの分を取り戻すことはしません。次は1間隔後になります。</translation>
    </message>
    <message>
        <source>Number of times</source>
        <translation>回数</translation>
    </message>
    <message>
        <source>&lt;b&gt;What is it?&lt;/b&gt;&lt;br&gt;How many captures or measurements the timer makes before it stops by itself: 1 to 9999 (10 at the first start).&lt;br&gt;&lt;br&gt;&lt;b&gt;Tip&lt;/b&gt;&lt;br&gt;The whole run takes about the interval times this number. For example every 5 minutes, 96 times: about 8 hours. You can stop the timer at any time; what was saved stays.</source>
        <translation>&lt;b&gt;これは何？&lt;/b&gt;&lt;br&gt;タイマーが自動で止まるまでに行うキャプチャや測定の回数です：1～9999（初回は 10）。&lt;br&gt;&lt;br&gt;&lt;b&gt;ヒント&lt;/b&gt;&lt;br&gt;全体の時間はおよそ「間隔×回数」です。例えば 5 分ごとに 96 回なら約 8 時間です。タイマーはいつでも止められ、それまでに保存したものは残ります。</translation>
    </message>
    <message>
        <source>Start and end of the log</source>
        <translation>ログの開始と終了</translation>
    </message>
    <message>
        <source>&lt;b&gt;What is it?&lt;/b&gt;&lt;br&gt;When the sound level log starts and ends (date and time; click the arrow for a calendar). At first the start is the next full hour and the end one hour later.&lt;br&gt;&lt;br&gt;&lt;b&gt;Good to know&lt;/b&gt;&lt;br&gt;• A start in the past means the log starts at once.&lt;br&gt;• The end must be later than the start and must not have passed already.&lt;br&gt;• The log records at the interval chosen under &lt;b&gt;Log every&lt;/b&gt; on the sound level screen. The measurement must stay running the whole time: keep the computer awake.</source>
        <translation>&lt;b&gt;これは何？&lt;/b&gt;&lt;br&gt;音圧レベルのログを始める日時と終える日時です（矢印をクリックするとカレンダーが出ます）。最初は、開始が次のちょうどの時刻（正時）、終了がその1時間後になっています。&lt;br&gt;&lt;br&gt;&lt;b&gt;知っておくと便利&lt;/b&gt;&lt;br&gt;• 開始が過去の時刻なら、ログはすぐに始まります。&lt;br&gt;• 終了は開始より後で、まだ過ぎていない時刻にしてください。&lt;br&gt;• ログは音圧レベルの画面の &lt;b&gt;記録間隔&lt;/b&gt; で選んだ間隔で記録されます。その間ずっと測定を動かしておく必要があるので、コンピューターがスリープしないようにしてください。</translation>
    </message>
    <message>
        <source>Folder</source>
        <translation>フォルダー</translation>
    </message>
    <message>
        <source>&lt;b&gt;What is it?&lt;/b&gt;&lt;br&gt;Where the timer saves its files. Each start makes a new folder inside it, named after the measurement and the time of the start, so runs never mix.&lt;br&gt;&lt;br&gt;&lt;b&gt;Good to know&lt;/b&gt;&lt;br&gt;• At first it is the folder &quot;Orvane timer&quot; in your Documents folder. Press &lt;b&gt;Change…&lt;/b&gt; to choose another one.&lt;br&gt;• Sound level logs do not use this folder: they are kept with the other logs (&lt;b&gt;Logs…&lt;/b&gt; on the sound level screen), so the row is hidden for them.&lt;br&gt;• Use &lt;b&gt;Open the folder&lt;/b&gt; to look at the files of the present or last run.</source>
        <translation>&lt;b&gt;これは何？&lt;/b&gt;&lt;br&gt;タイマーがファイルを保存する場所です。開始するたびに、その中に測定の種類と開始時刻の名前で新しいフォルダーが作られるので、回ごとのファイルが混ざりません。&lt;br&gt;&lt;br&gt;&lt;b&gt;知っておくと便利&lt;/b&gt;&lt;br&gt;• 最初は、ドキュメントフォルダーの中の「Orvane timer」です。&lt;b&gt;変更…&lt;/b&gt; で別のフォルダーを選べます。&lt;br&gt;• 音圧レベルのログはこのフォルダーを使わず、ほかのログと一緒に保存されます（音圧レベルの画面の &lt;b&gt;ログ…&lt;/b&gt;）。そのためこの行は表示されません。&lt;br&gt;• &lt;b&gt;フォルダーを開く&lt;/b&gt; で、現在または前回の実行のファイルを見られます。</translation>
    </message>
    <message>
        <source>What the timer is doing</source>
        <translation>タイマーの状態</translation>
    </message>
    <message>
        <source>&lt;b&gt;How to read it&lt;/b&gt;&lt;br&gt;• &lt;b&gt;Not running&lt;/b&gt;: the timer is off.&lt;br&gt;• While it runs: the measurement, then for example &quot;3 / 10 · next in 4:07&quot; (done and planned, time to the next step), &quot;· measuring&quot; during an impulse measurement, or &quot;Log starts at…&quot; and &quot;Logging until…&quot; for a sound level log.&lt;br&gt;• The line below tells where the files are saved, and after a run how it ended (finished, or stopped and why).&lt;br&gt;&lt;br&gt;&lt;b&gt;Good to know&lt;/b&gt;&lt;br&gt;While the timer runs, a chip &quot;Timer: …&quot; shows the same at the top of the main window; click it to open this window. The timer goes on when this window is closed.</source>
        <translation>&lt;b&gt;見方&lt;/b&gt;&lt;br&gt;• &lt;b&gt;停止中&lt;/b&gt;：タイマーは動いていません。&lt;br&gt;• 動作中：測定の種類と、例えば「3 / 10 · 次まで 4:07」（済んだ回数と予定の回数、次までの時間）、インパルス測定中は「· 測定中」、音圧レベルのログでは「ログ開始 …」「…までログ記録中」と表示されます。&lt;br&gt;• 下の行には保存先が、実行の後にはどう終わったか（完了、または停止とその理由）が表示されます。&lt;br&gt;&lt;br&gt;&lt;b&gt;知っておくと便利&lt;/b&gt;&lt;br&gt;タイマーの動作中は、メインウィンドウの上部に「タイマー: …」のチップが同じ内容を表示します。クリックするとこのウィンドウが開きます。このウィンドウを閉じてもタイマーは動き続けます。</translation>
    </message>
    <message>
        <source>Start and stop the timer</source>
        <translation>タイマーの開始と停止</translation>
    </message>
    <message>
        <source>&lt;b&gt;What does it do?&lt;/b&gt;&lt;br&gt;&lt;b&gt;▶ Start&lt;/b&gt; starts the timer with the settings above; while it runs the button reads &lt;b&gt;■ Stop&lt;/b&gt; and the settings cannot be changed. &lt;b&gt;■ Stop&lt;/b&gt; ends the run at once: a sound level log that is recording is saved; an impulse measurement already under way is not added to the run.&lt;br&gt;&lt;br&gt;&lt;b&gt;Before it starts&lt;/b&gt;, Orvane checks that the measurement is running and that the inputs are set: for the transfer function a &quot;Reference signal&quot; and a &quot;Measurement mic&quot; input, for the impulse response and the sound level a measurement mic (and an output for the impulse response). If something is missing, the reason is shown below the status.&lt;br&gt;&lt;br&gt;&lt;b&gt;Good to know&lt;/b&gt;&lt;br&gt;For the impulse response Orvane asks once more before it starts, because the sweep will come out of the loudspeakers every time at the signal generator&apos;s output level. Check the level and that nobody is near the loudspeakers without ear protection.</source>
        <translation>&lt;b&gt;何をするか&lt;/b&gt;&lt;br&gt;&lt;b&gt;▶ 開始&lt;/b&gt; で上の設定のとおりタイマーを始めます。動作中はボタンが &lt;b&gt;■ 停止&lt;/b&gt; になり、設定は変えられません。&lt;b&gt;■ 停止&lt;/b&gt; を押すとすぐに終わります。記録中の音圧レベルのログは保存されます。すでに始まっているインパルス測定は、この実行には加えられません。&lt;br&gt;&lt;br&gt;&lt;b&gt;開始の前に&lt;/b&gt;、測定が動いていることと入力の設定を確認します。伝達関数では「リファレンス信号」と「測定用マイク」の入力、インパルス応答と音圧レベルでは測定用マイク（インパルス応答では出力も）が必要です。足りないものがあれば、状態の下に理由が表示されます。&lt;br&gt;&lt;br&gt;&lt;b&gt;知っておくと便利&lt;/b&gt;&lt;br&gt;インパルス応答では、開始の前にもう一度確認します。毎回スイープがシグナルジェネレーターの出力レベルでスピーカーから出るためです。レベルと、耳の保護なしでスピーカーの近くに人がいないことを確かめてください。</translation>
    </message>
    <message>
        <source>Open the folder</source>
        <translation>フォルダーを開く</translation>
    </message>
    <message>
        <source>&lt;b&gt;What it does&lt;/b&gt;&lt;br&gt;Opens the folder of the present (or last) timer run in the file manager, to look at or copy the saved files.</source>
        <translation>&lt;b&gt;何をするか&lt;/b&gt;&lt;br&gt;現在（または前回）のタイマー実行のフォルダーをファイルマネージャーで開きます。保存したファイルを見たりコピーしたりできます。</translation>
    </message>
    <message>
        <source>Web viewer</source>
        <translation>Webビューアー</translation>
    </message>
    <message>
        <source>&lt;b&gt;What is it?&lt;/b&gt;&lt;br&gt;Shows the measurement in a browser on a phone, tablet or computer on the same network (LAN): the sound level, the spectrum and the transfer function. From the browser you can also capture traces, start and stop the sound level log, and start and stop a timer of the spectrum or the transfer function. The signal generator and the measurement itself are only controlled on this computer.&lt;br&gt;&lt;br&gt;&lt;b&gt;How to use it&lt;/b&gt;&lt;br&gt;1. Press &lt;b&gt;▶ Start&lt;/b&gt;.&lt;br&gt;2. On the phone, scan the QR code, or open the &lt;b&gt;Address&lt;/b&gt; and type the &lt;b&gt;Connection code&lt;/b&gt;.&lt;br&gt;3. The browser warns once about the certificate: continue to the page.&lt;br&gt;&lt;br&gt;&lt;b&gt;Good to know&lt;/b&gt;&lt;br&gt;The web viewer keeps running when this window is closed (a chip at the top of the main window shows it) and stops when Orvane closes. Press &lt;b&gt;■ Stop&lt;/b&gt; to turn it off.</source>
        <translation>&lt;b&gt;これは何？&lt;/b&gt;&lt;br&gt;同じネットワーク（LAN）にあるスマートフォン、タブレット、コンピューターのブラウザーで、測定（音圧レベル、スペクトル、伝達関数）を見られるようにします。ブラウザーからトレースのキャプチャ、音圧レベルのログの開始・停止、スペクトルや伝達関数のタイマーの開始・停止もできます。シグナルジェネレーターと測定そのものは、このコンピューターでだけ操作します。&lt;br&gt;&lt;br&gt;&lt;b&gt;使い方&lt;/b&gt;&lt;br&gt;1. &lt;b&gt;▶ 開始&lt;/b&gt; を押します。&lt;br&gt;2. スマートフォンでQRコードを読み取るか、&lt;b&gt;アドレス&lt;/b&gt;を開いて&lt;b&gt;接続コード&lt;/b&gt;を入力します。&lt;br&gt;3. ブラウザーが証明書について一度警告するので、そのままページへ進みます。&lt;br&gt;&lt;br&gt;&lt;b&gt;知っておくと便利&lt;/b&gt;&lt;br&gt;このウィンドウを閉じてもWebビューアーは動き続け（メインウィンドウ上部のチップに表示されます）、Orvaneを終了すると止まります。止めるには &lt;b&gt;■ 停止&lt;/b&gt; を押します。</translation>
    </message>
    <message>
        <source>Port</source>
        <translation>ポート</translation>
    </message>
    <message>
        <source>&lt;b&gt;What is it?&lt;/b&gt;&lt;br&gt;The network port on which the web viewer answers: 1024 to 65535, 8765 at first. It is part of the address, for example https://192.168.1.20:8765/.&lt;br&gt;&lt;br&gt;&lt;b&gt;When to change it&lt;/b&gt;&lt;br&gt;Only when the web viewer cannot start because another program uses the port: choose another number and start again. The port can be changed only while the web viewer is off; it is kept for the next time.</source>
        <translation>&lt;b&gt;これは何？&lt;/b&gt;&lt;br&gt;Webビューアーが応答するネットワークのポートです：1024～65535、最初は 8765。アドレスの一部になります（例：https://192.168.1.20:8765/）。&lt;br&gt;&lt;br&gt;&lt;b&gt;変えるとき&lt;/b&gt;&lt;br&gt;ほかのプログラムがこのポートを使っていてWebビューアーが開始できないときだけです。別の番号にして、もう一度開始してください。ポートはWebビューアーが止まっているときだけ変えられ、次回も使われます。</translation>
    </message>
    <message>
        <source>Connection code</source>
        <translation>接続コード</translation>
    </message>
    <message>
        <source>&lt;b&gt;What is it?&lt;/b&gt;&lt;br&gt;The six-digit code that a browser must enter before it can see the measurement, so that nobody else on the network looks in by chance. The QR code carries it, so scanning logs in without typing.&lt;br&gt;&lt;br&gt;&lt;b&gt;Good to know&lt;/b&gt;&lt;br&gt;• Each start of the web viewer makes a new code; browsers logged in before must enter the new one.&lt;br&gt;• After five wrong codes from one device, that device has to wait five minutes.</source>
        <translation>&lt;b&gt;これは何？&lt;/b&gt;&lt;br&gt;ブラウザーが測定を見る前に入力する 6 桁のコードです。ネットワーク上のほかの人がたまたま見てしまうのを防ぎます。QRコードにはこのコードが含まれるので、読み取れば入力なしでログインできます。&lt;br&gt;&lt;br&gt;&lt;b&gt;知っておくと便利&lt;/b&gt;&lt;br&gt;• Webビューアーを開始するたびに新しいコードになります。前にログインしたブラウザーも新しいコードを入力する必要があります。&lt;br&gt;• 1台の機器から 5 回間違えると、その機器は 5 分間待つ必要があります。</translation>
    </message>
    <message>
        <source>Address</source>
        <translation>アドレス</translation>
    </message>
    <message>
        <source>&lt;b&gt;What is it?&lt;/b&gt;&lt;br&gt;The address to open in the browser, for example https://192.168.1.20:8765/. When the computer has several network connections (for example cable and Wi-Fi), each gives its own address: choose the one of the network the phone is on. The QR code follows the address chosen.&lt;br&gt;&lt;br&gt;&lt;b&gt;Common mistakes&lt;/b&gt;&lt;br&gt;• The phone is on another network (a guest Wi-Fi or mobile data): it cannot reach the address.&lt;br&gt;• No address at all: the computer is not connected to a network.</source>
        <translation>&lt;b&gt;これは何？&lt;/b&gt;&lt;br&gt;ブラウザーで開くアドレスです（例：https://192.168.1.20:8765/）。コンピューターに複数のネットワーク接続（有線とWi-Fiなど）があると、それぞれのアドレスが出ます。スマートフォンがつながっているネットワークのものを選んでください。QRコードは選んだアドレスに合わせて変わります。&lt;br&gt;&lt;br&gt;&lt;b&gt;よくある間違い&lt;/b&gt;&lt;br&gt;• スマートフォンが別のネットワーク（ゲストWi-Fiやモバイル通信）につながっている：アドレスに届きません。&lt;br&gt;• アドレスが1つもない：コンピューターがネットワークにつながっていません。</translation>
    </message>
    <message>
        <source>Browsers looking now</source>
        <translation>閲覧中のブラウザー</translation>
    </message>
    <message>
        <source>&lt;b&gt;What is it?&lt;/b&gt;&lt;br&gt;How many logged-in browsers are looking at the measurement now. A browser counts while it asks for new values; a few seconds after it is closed it no longer counts.&lt;br&gt;&lt;br&gt;&lt;b&gt;Good to know&lt;/b&gt;&lt;br&gt;While the web viewer runs, the chip &quot;Web viewer: … browser(s)&quot; at the top of the main window shows the same count; click it to open the web viewer window and see the code or turn it off.</source>
        <translation>&lt;b&gt;これは何？&lt;/b&gt;&lt;br&gt;いま測定を見ている、ログイン済みのブラウザーの数です。新しい値を取りに来ている間は数えられ、閉じてから数秒で数えられなくなります。&lt;br&gt;&lt;br&gt;&lt;b&gt;知っておくと便利&lt;/b&gt;&lt;br&gt;Webビューアーの動作中は、メインウィンドウ上部の「Webビューアー: … 台」のチップにも同じ数が表示されます。クリックするとWebビューアーのウィンドウが開き、コードを見たり止めたりできます。</translation>
    </message>
    <message>
        <source>Certificate</source>
        <translation>証明書</translation>
    </message>
    <message>
        <source>&lt;b&gt;What is it?&lt;/b&gt;&lt;br&gt;The web viewer always uses an encrypted connection (HTTPS). For this, Orvane makes its own certificate on this computer (self-signed) the first time and keeps using it.&lt;br&gt;&lt;br&gt;&lt;b&gt;Good to know&lt;/b&gt;&lt;br&gt;• Because no public authority has signed it, the browser warns once: choose to continue to the page.&lt;br&gt;• To be sure that you are connected to this computer, compare the SHA-256 fingerprint shown here with the one the browser shows in the certificate details.&lt;br&gt;• The certificate is renewed by itself shortly before it expires (after about two years); the fingerprint then changes.</source>
        <translation>&lt;b&gt;これは何？&lt;/b&gt;&lt;br&gt;Webビューアーは常に暗号化された接続（HTTPS）を使います。そのためOrvaneは、初めて使うときにこのコンピューター上で自分用の証明書（自己署名）を作り、以後それを使い続けます。&lt;br&gt;&lt;br&gt;&lt;b&gt;知っておくと便利&lt;/b&gt;&lt;br&gt;• 公的な認証局の署名がないので、ブラウザーが一度警告します。ページへ進むことを選んでください。&lt;br&gt;• このコンピューターにつながっていることを確かめるには、ここに表示される SHA-256 フィンガープリントを、ブラウザーの証明書の詳細に出るものと比べます。&lt;br&gt;• 証明書は期限の少し前（約 2 年後）に自動で作り直され、そのときフィンガープリントが変わります。</translation>
    </message>
    <message>
        <source>Windows firewall</source>
        <translation>Windowsファイアウォール</translation>
    </message>
    <message>
        <source>&lt;b&gt;What is it?&lt;/b&gt;&lt;br&gt;Windows&apos; firewall blocks connections from other devices unless it is allowed. This row shows whether Orvane is allowed, and offers to change it; Windows asks for administrator rights each time.&lt;br&gt;&lt;br&gt;&lt;b&gt;The choices&lt;/b&gt;&lt;br&gt;• &lt;b&gt;Allow for now&lt;/b&gt;: lets browsers in until the web viewer stops (all networks).&lt;br&gt;• &lt;b&gt;Always allow&lt;/b&gt;: lets browsers in on private and domain networks from now on.&lt;br&gt;• &lt;b&gt;Remove permission&lt;/b&gt;: removes the firewall rule of Orvane.&lt;br&gt;&lt;br&gt;&lt;b&gt;Good to know&lt;/b&gt;&lt;br&gt;If Windows already asked when the web viewer started and you allowed it, nothing more is needed. Only &lt;b&gt;Allow for now&lt;/b&gt; covers public networks (cafés, hotels); it is removed again when the web viewer stops.</source>
        <translation>&lt;b&gt;これは何？&lt;/b&gt;&lt;br&gt;Windowsのファイアウォールは、許可がなければほかの機器からの接続を止めます。この行はOrvaneが許可されているかを示し、変更もできます。変更のたびにWindowsが管理者権限を求めます。&lt;br&gt;&lt;br&gt;&lt;b&gt;選択肢&lt;/b&gt;&lt;br&gt;• &lt;b&gt;今回だけ許可&lt;/b&gt;：Webビューアーが止まるまで、ブラウザーの接続を許可します（すべてのネットワーク）。&lt;br&gt;• &lt;b&gt;常に許可&lt;/b&gt;：これ以降、プライベートとドメインのネットワークでブラウザーの接続を許可します。&lt;br&gt;• &lt;b&gt;許可を削除&lt;/b&gt;：Orvaneのファイアウォール規則を削除します。&lt;br&gt;&lt;br&gt;&lt;b&gt;知っておくと便利&lt;/b&gt;&lt;br&gt;Webビューアーの開始時にWindowsから確認があり、許可していれば、これ以上は不要です。公共のネットワーク（カフェ、ホテルなど）に効くのは &lt;b&gt;今回だけ許可&lt;/b&gt; だけで、Webビューアーを止めると元に戻ります。</translation>
    </message>
    <message>
        <source>Pause / resume</source>
        <translation>一時停止／再開</translation>
    </message>
    <message>
        <source>&lt;b&gt;What does it do?&lt;/b&gt;&lt;br&gt;Freezes the graphs and values on the screen so that you can look at them calmly, write them down or take a picture. Press the button again to see the live measurement.&lt;br&gt;&lt;br&gt;&lt;b&gt;Good to know&lt;/b&gt;&lt;br&gt;• The measurement goes on while the display is paused: Leq values and sound level logs keep counting, and an impulse-response measurement still runs.&lt;br&gt;• The message bar shows &quot;Display paused…&quot; to remind you.&lt;br&gt;• The button works only while measuring; stopping the measurement ends the pause.&lt;br&gt;• A running timer still receives the spectrum or transfer-function data it captures.</source>
        <translation>&lt;b&gt;何をするか&lt;/b&gt;&lt;br&gt;画面のグラフと値を止めて、落ち着いて見たり、書き留めたり、画像を保存したりできるようにします。もう一度押すと、リアルタイムの表示に戻ります。&lt;br&gt;&lt;br&gt;&lt;b&gt;知っておくと便利&lt;/b&gt;&lt;br&gt;• 表示を止めている間も測定は続きます。Leq や音圧レベルのログは数え続け、インパルス応答の測定も動きます。&lt;br&gt;• メッセージバーに「表示を一時停止中…」と出て、止まっていることを知らせます。&lt;br&gt;• ボタンは測定中だけ使えます。測定を止めると一時停止も終わります。&lt;br&gt;• タイマーが動いていれば、キャプチャするスペクトルや伝達関数のデータは受け取り続けます。</translation>
    </message>
    <message>
        <source>Levels, delays and values</source>
        <translation>レベル・ディレイ・値</translation>
    </message>
    <message>
        <source>&lt;b&gt;How to read it&lt;/b&gt;&lt;br&gt;One line per measurement mic:&lt;br&gt;• &lt;b&gt;Mic level&lt;/b&gt; and &lt;b&gt;Reference level&lt;/b&gt;: the input levels in dBFS. The bar is turquoise up to −12 dBFS, yellow up to −3 dBFS and red above; the number turns orange below −90 dBFS (almost no signal).&lt;br&gt;• &lt;b&gt;Delay&lt;/b&gt;: the time the sound needs from the reference signal to this microphone.&lt;br&gt;• While you point at one of the transfer-function graphs: the frequency in large type and, for every microphone, the magnitude (dB), phase (°) and coherence (%) at that frequency.&lt;br&gt;&lt;br&gt;&lt;b&gt;Good to know&lt;/b&gt;&lt;br&gt;A coherence below 50 % is shown in orange, and the magnitude and phase of that line turn white: at that frequency the result is not reliable. The read-out appears as soon as the screen has a measurement mic.</source>
        <translation>&lt;b&gt;見方&lt;/b&gt;&lt;br&gt;測定用マイクごとに1行です：&lt;br&gt;• &lt;b&gt;マイクレベル&lt;/b&gt;・&lt;b&gt;リファレンスレベル&lt;/b&gt;：入力レベル（dBFS）。バーは −12 dBFS までが青緑、−3 dBFS までが黄、それを超えると赤です。−90 dBFS 未満（ほとんど信号がない）では数字がオレンジになります。&lt;br&gt;• &lt;b&gt;ディレイ&lt;/b&gt;：音がリファレンス信号からこのマイクに届くまでの時間。&lt;br&gt;• 伝達関数のグラフを指している間は、その周波数が大きく表示され、マイクごとにその周波数での振幅（dB）、位相（°）、コヒーレンス（%）が出ます。&lt;br&gt;&lt;br&gt;&lt;b&gt;知っておくと便利&lt;/b&gt;&lt;br&gt;コヒーレンスが 50 % 未満だとオレンジで表示され、その行の振幅と位相は白になります。その周波数の結果は信頼できません。この表示は、画面に測定用マイクがあると現れます。</translation>
    </message>
    <message>
        <source>Coherence on magnitude</source>
        <translation>振幅にコヒーレンス</translation>
    </message>
    <message>
        <source>&lt;b&gt;What does it do?&lt;/b&gt;&lt;br&gt;Draws the coherence of the live microphones on the magnitude graph too, as dashed lines on a right-hand axis from 0 to 100 %. On at the first start.&lt;br&gt;&lt;br&gt;&lt;b&gt;When to use it&lt;/b&gt;&lt;br&gt;To see at a glance which parts of the magnitude curve can be trusted: where the dashed line drops low, the magnitude there is disturbed by noise, reverberation or a missing signal. It saves looking at the separate coherence graph.&lt;br&gt;&lt;br&gt;&lt;b&gt;Good to know&lt;/b&gt;&lt;br&gt;Only the live microphones get a dashed line, not the stored traces.</source>
        <translation>&lt;b&gt;何をするか&lt;/b&gt;&lt;br&gt;リアルタイムのマイクのコヒーレンスを振幅のグラフにも描きます。右側の 0～100 % の軸に破線で表示します。初回はオンです。&lt;br&gt;&lt;br&gt;&lt;b&gt;使う場面&lt;/b&gt;&lt;br&gt;振幅の曲線のどこが信頼できるかを一目で見たいときに。破線が大きく下がっているところでは、振幅が騒音、残響、信号の不足で乱れています。別のコヒーレンスのグラフを見る手間が省けます。&lt;br&gt;&lt;br&gt;&lt;b&gt;知っておくと便利&lt;/b&gt;&lt;br&gt;破線が描かれるのはリアルタイムのマイクだけで、保存したトレースには描かれません。</translation>
    </message>
    <message>
        <source>RTA</source>
        <translation>RTA</translation>
    </message>
    <message>
        <source>&lt;b&gt;What does it do?&lt;/b&gt;&lt;br&gt;Shows or hides a spectrum graph (RTA, real-time analyser) under the transfer-function graphs. It shows the spectra of the inputs exactly as the spectrum screen measures them, with its settings and colours. Off at the first start.&lt;br&gt;&lt;br&gt;&lt;b&gt;When to use it&lt;/b&gt;&lt;br&gt;• To check that the test signal is strong at all frequencies while you look at the transfer function.&lt;br&gt;• To see a hum or a tone that disturbs the measurement.&lt;br&gt;&lt;br&gt;&lt;b&gt;Good to know&lt;/b&gt;&lt;br&gt;Resolution, averaging and weighting of this graph are set on the spectrum screen.</source>
        <translation>&lt;b&gt;何をするか&lt;/b&gt;&lt;br&gt;伝達関数のグラフの下に、スペクトルのグラフ（RTA、リアルタイムアナライザー）を表示または非表示にします。スペクトルの画面で測っているとおりの各入力のスペクトルを、その設定と色で表示します。初回はオフです。&lt;br&gt;&lt;br&gt;&lt;b&gt;使う場面&lt;/b&gt;&lt;br&gt;• 伝達関数を見ながら、テスト信号がすべての周波数で十分に出ているか確かめたいとき&lt;br&gt;• 測定を乱すハムや音を見つけたいとき&lt;br&gt;&lt;br&gt;&lt;b&gt;知っておくと便利&lt;/b&gt;&lt;br&gt;このグラフの分解能、平均化、周波数重み付けは、スペクトルの画面で設定します。</translation>
    </message>
    <message>
        <source>Spectrum (RTA)</source>
        <translation>スペクトル（RTA）</translation>
    </message>
    <message>
        <source>&lt;b&gt;How to read it&lt;/b&gt;&lt;br&gt;The level of each input at each frequency, low sounds on the left and high sounds on the right, in the unit named in the title (dBFS, or dB SPL when the microphones are calibrated). The curves and their colours are those of the spectrum screen.&lt;br&gt;&lt;br&gt;&lt;b&gt;Good to know&lt;/b&gt;&lt;br&gt;• Zooming or moving the frequency axis here moves the magnitude, phase and coherence graphs with it.&lt;br&gt;• The fit button among the zoom buttons fits the level axis to the curves.&lt;br&gt;• To change resolution, averaging or weighting, go to the spectrum screen.</source>
        <translation>&lt;b&gt;見方&lt;/b&gt;&lt;br&gt;各入力の周波数ごとのレベルです。左が低い音、右が高い音で、単位はタイトルに示されます（dBFS、マイクを校正していれば dB SPL）。曲線と色はスペクトルの画面と同じです。&lt;br&gt;&lt;br&gt;&lt;b&gt;知っておくと便利&lt;/b&gt;&lt;br&gt;• ここで周波数軸を拡大・移動すると、振幅・位相・コヒーレンスのグラフも一緒に動きます。&lt;br&gt;• ズームボタンの中のフィットボタンで、レベル軸を曲線に合わせます。&lt;br&gt;• 分解能、平均化、重み付けを変えるには、スペクトルの画面へ行ってください。</translation>
    </message>
    <message>
        <source>Long trend</source>
        <translation>長時間トレンド</translation>
    </message>
    <message>
        <source>&lt;b&gt;How to read it&lt;/b&gt;&lt;br&gt;The level over a long time, one curve per input in its colour: one Leq value per 10 seconds when 1 h is shown, one per minute for 4, 12 or 24 h. The labels under the graph give the time of day; the newest value is at the right.&lt;br&gt;&lt;br&gt;&lt;b&gt;When to use it&lt;/b&gt;&lt;br&gt;• To watch the noise of an evening, a night or a whole event.&lt;br&gt;• To see when it was loud or quiet and how the level changed.&lt;br&gt;&lt;br&gt;&lt;b&gt;Good to know&lt;/b&gt;&lt;br&gt;• It starts after the first seconds of measuring and covers up to 24 hours. &lt;b&gt;Reset&lt;/b&gt; does not clear it; a new start of the measurement does.&lt;br&gt;• It uses the weighting chosen for the graphs (&lt;b&gt;Weighting&lt;/b&gt;). Zoom as in the other graphs; a double click shows the whole span again.</source>
        <translation>&lt;b&gt;見方&lt;/b&gt;&lt;br&gt;長い時間のレベルを、入力ごとにその色の曲線で示します。1 時間表示では 10 秒ごと、4・12・24 時間表示では 1 分ごとに1つの Leq 値です。グラフの下のラベルは時刻で、最新の値が右端です。&lt;br&gt;&lt;br&gt;&lt;b&gt;使う場面&lt;/b&gt;&lt;br&gt;• 夕方、夜、イベント全体の騒音を見たいとき&lt;br&gt;• いつ大きく、いつ静かだったか、レベルがどう変わったかを見たいとき&lt;br&gt;&lt;br&gt;&lt;b&gt;知っておくと便利&lt;/b&gt;&lt;br&gt;• 測定開始から数秒後に始まり、最大 24 時間をカバーします。&lt;b&gt;リセット&lt;/b&gt; では消えませんが、測定を開始し直すと消えます。&lt;br&gt;• グラフ用に選んだ重み付け（&lt;b&gt;重み付け&lt;/b&gt;）を使います。ズームはほかのグラフと同じで、ダブルクリックで全体に戻ります。</translation>
    </message>
    <message>
        <source>Long trend: time shown</source>
        <translation>長時間トレンド：表示時間</translation>
    </message>
    <message>
        <source>&lt;b&gt;What is it?&lt;/b&gt;&lt;br&gt;How much time the long trend and its statistics cover: 1 h, 4 h, 12 h or 24 h (1 h at the first start).&lt;br&gt;&lt;br&gt;&lt;b&gt;Which one to choose&lt;/b&gt;&lt;br&gt;• &lt;b&gt;1 h&lt;/b&gt;: a value every 10 seconds; for a concert or a meeting.&lt;br&gt;• &lt;b&gt;4 h&lt;/b&gt;, &lt;b&gt;12 h&lt;/b&gt;, &lt;b&gt;24 h&lt;/b&gt;: a value every minute; for an evening, a night or a whole day.&lt;br&gt;&lt;br&gt;&lt;b&gt;Good to know&lt;/b&gt;&lt;br&gt;Until the chosen time has been measured, the graph and the statistics cover the time measured so far.</source>
        <translation>&lt;b&gt;これは何？&lt;/b&gt;&lt;br&gt;長時間トレンドとその統計がカバーする時間です：1 時間、4 時間、12 時間、24 時間（初回は 1 時間）。&lt;br&gt;&lt;br&gt;&lt;b&gt;どれを選ぶか&lt;/b&gt;&lt;br&gt;• &lt;b&gt;1 時間&lt;/b&gt;：10 秒ごとの値。コンサートや会議に。&lt;br&gt;• &lt;b&gt;4 時間&lt;/b&gt;・&lt;b&gt;12 時間&lt;/b&gt;・&lt;b&gt;24 時間&lt;/b&gt;：1 分ごとの値。夕方、夜、丸一日に。&lt;br&gt;&lt;br&gt;&lt;b&gt;知っておくと便利&lt;/b&gt;&lt;br&gt;選んだ時間分をまだ測っていないうちは、グラフと統計はそれまでに測った時間を対象にします。</translation>
    </message>
    <message>
        <source>Statistics</source>
        <translation>統計</translation>
    </message>
    <message>
        <source>&lt;b&gt;How to read it&lt;/b&gt;&lt;br&gt;For every input, over the time of the long trend (from its 1-second values):&lt;br&gt;• &lt;b&gt;L&lt;sub&gt;Aeq&lt;/sub&gt;&lt;/b&gt; (L&lt;sub&gt;Ceq&lt;/sub&gt;, L&lt;sub&gt;Zeq&lt;/sub&gt; with another weighting): the energy average.&lt;br&gt;• &lt;b&gt;Max&lt;/b&gt;: the highest Fast level.&lt;br&gt;• &lt;b&gt;L10&lt;/b&gt;: the level exceeded 10 % of the time, a measure of the loud moments.&lt;br&gt;• &lt;b&gt;L50&lt;/b&gt;: exceeded half of the time, the middle level.&lt;br&gt;• &lt;b&gt;L90&lt;/b&gt;: exceeded 90 % of the time, often taken as the background noise.&lt;br&gt;&lt;br&gt;&lt;b&gt;Good to know&lt;/b&gt;&lt;br&gt;The statistics are also in the report of the sound level screen. Seconds without a value are left out.</source>
        <translation>&lt;b&gt;見方&lt;/b&gt;&lt;br&gt;入力ごとに、長時間トレンドの時間について（1 秒ごとの値から）：&lt;br&gt;• &lt;b&gt;L&lt;sub&gt;Aeq&lt;/sub&gt;&lt;/b&gt;（ほかの重み付けでは L&lt;sub&gt;Ceq&lt;/sub&gt;、L&lt;sub&gt;Zeq&lt;/sub&gt;）：エネルギー平均。&lt;br&gt;• &lt;b&gt;Max&lt;/b&gt;：Fast レベルの最大値。&lt;br&gt;• &lt;b&gt;L10&lt;/b&gt;：時間の 10 % で超えたレベル。大きな瞬間の目安です。&lt;br&gt;• &lt;b&gt;L50&lt;/b&gt;：時間の半分で超えたレベル。中央のレベルです。&lt;br&gt;• &lt;b&gt;L90&lt;/b&gt;：時間の 90 % で超えたレベル。暗騒音とみなされることが多い値です。&lt;br&gt;&lt;br&gt;&lt;b&gt;知っておくと便利&lt;/b&gt;&lt;br&gt;統計は音圧レベルの画面のレポートにも入ります。値のない秒は除かれます。</translation>
    </message>
    <message>
        <source>Compare with reference</source>
        <translation>リファレンスと比較</translation>
    </message>
    <message>
        <source>&lt;b&gt;What does it do?&lt;/b&gt;&lt;br&gt;Shows the spectrum of every input set to &quot;Reference signal&quot; in a graph of its own above the measurement mics, with the same averaging, resolution and weighting. The reference graph is always in dBFS. While it is on, the reference inputs leave the lower graph, which is then titled &quot;Measurement mics&quot;.&lt;br&gt;&lt;br&gt;&lt;b&gt;When to use it&lt;/b&gt;&lt;br&gt;• To compare what is sent to the sound system with what the microphone hears.&lt;br&gt;• To check the test signal or the music that feeds the system.&lt;br&gt;&lt;br&gt;&lt;b&gt;Good to know&lt;/b&gt;&lt;br&gt;Both graphs keep the same frequency range; the zoom buttons then sit on the reference graph.</source>
        <translation>&lt;b&gt;何をするか&lt;/b&gt;&lt;br&gt;「リファレンス信号」に設定したすべての入力のスペクトルを、測定用マイクの上に別のグラフで、同じ平均化・分解能・重み付けで表示します。リファレンスのグラフは常に dBFS です。オンの間、リファレンス入力は下のグラフから外れ、下のグラフのタイトルは「測定用マイク」になります。&lt;br&gt;&lt;br&gt;&lt;b&gt;使う場面&lt;/b&gt;&lt;br&gt;• 音響システムへ送っている音と、マイクに届いている音を比べたいとき&lt;br&gt;• システムに入れているテスト信号や音楽を確かめたいとき&lt;br&gt;&lt;br&gt;&lt;b&gt;知っておくと便利&lt;/b&gt;&lt;br&gt;2つのグラフは同じ周波数範囲を保ちます。このときズームボタンはリファレンスのグラフに付きます。</translation>
    </message>
    <message>
        <source>Meters: details</source>
        <translation>メーター：詳細</translation>
    </message>
    <message>
        <source>&lt;b&gt;What does it do?&lt;/b&gt;&lt;br&gt;Opens the meter tiles with all their buttons (&lt;b&gt;▴ Details&lt;/b&gt;), or folds them to one line each (&lt;b&gt;▾ Details&lt;/b&gt;), to leave more room for the graphs.&lt;br&gt;&lt;br&gt;&lt;b&gt;Good to know&lt;/b&gt;&lt;br&gt;• Open, the meters take about two fifths of the height; folded, only as much as the lines need.&lt;br&gt;• Measuring and logging are the same in both forms. The choice is kept for the next start.</source>
        <translation>&lt;b&gt;何をするか&lt;/b&gt;&lt;br&gt;メーターのタイルをすべてのボタン付きで開く（&lt;b&gt;▴ 詳細&lt;/b&gt;）か、1つ1行に畳んで（&lt;b&gt;▾ 詳細&lt;/b&gt;）グラフの場所を広げます。&lt;br&gt;&lt;br&gt;&lt;b&gt;知っておくと便利&lt;/b&gt;&lt;br&gt;• 開くとメーターは高さの約 5 分の 2 を使い、畳むと行に必要な分だけになります。&lt;br&gt;• どちらでも測定とログ記録は同じです。選択は次回の起動にも残ります。</translation>
    </message>
    <message>
        <source>What you need</source>
        <translation>必要なもの</translation>
    </message>
    <message>
        <source>&lt;b&gt;What is it?&lt;/b&gt;&lt;br&gt;The equipment for measuring a sound system:&lt;br&gt;• &lt;b&gt;An audio interface&lt;/b&gt; with at least two inputs and two outputs: one input for the microphone, one for the reference, one output to the sound system, one for the reference cable.&lt;br&gt;• &lt;b&gt;A measurement microphone&lt;/b&gt; (omnidirectional, made for measuring) with an XLR cable. Most need phantom power (+48V).&lt;br&gt;• &lt;b&gt;A short reference cable&lt;/b&gt; from an output back to an input: it lets Orvane compare what it sends with what the microphone hears.&lt;br&gt;• &lt;b&gt;A cable to the sound system&lt;/b&gt;: to a line input of the mixer or to the amplifier.&lt;br&gt;&lt;br&gt;&lt;b&gt;Good to know&lt;/b&gt;&lt;br&gt;For the spectrum and the sound level alone, the interface and the microphone are enough. An ordinary vocal microphone is not flat and not omnidirectional, so its results are less exact.</source>
        <translation>&lt;b&gt;これは何？&lt;/b&gt;&lt;br&gt;音響システムを測るための機材です：&lt;br&gt;• &lt;b&gt;オーディオインターフェース&lt;/b&gt;：入力と出力が2つ以上。入力はマイク用とリファレンス用、出力は音響システム用とリファレンスケーブル用です。&lt;br&gt;• &lt;b&gt;測定用マイク&lt;/b&gt;（無指向性の測定用）とXLRケーブル。ほとんどはファンタム電源（+48V）が必要です。&lt;br&gt;• &lt;b&gt;リファレンス用の短いケーブル&lt;/b&gt;：出力から入力へ戻します。Orvaneが送った音とマイクに届いた音を比べられるようになります。&lt;br&gt;• &lt;b&gt;音響システムへのケーブル&lt;/b&gt;：ミキサーのライン入力、またはアンプへ。&lt;br&gt;&lt;br&gt;&lt;b&gt;知っておくと便利&lt;/b&gt;&lt;br&gt;スペクトルと音圧レベルだけなら、インターフェースとマイクで足ります。普通のボーカル用マイクは特性が平らでなく無指向性でもないため、結果の正確さが下がります。</translation>
    </message>
    <message>
        <source>Reference input</source>
        <translation>リファレンス入力</translation>
    </message>
    <message>
        <source>&lt;b&gt;What is it?&lt;/b&gt;&lt;br&gt;The input on which the reference cable arrives: the signal that goes to the sound system, brought back into the interface. Orvane compares the microphone with it: this gives the response of the sound system and the delay from the loudspeaker to the microphone, whatever test signal or music is played.&lt;br&gt;&lt;br&gt;&lt;b&gt;Good to know&lt;/b&gt;&lt;br&gt;• The transfer function and the delay need a reference. Choose &lt;b&gt;None (spectrum and sound level only)&lt;/b&gt; if you only want to read levels.&lt;br&gt;• It must be another input than the microphone&apos;s.&lt;br&gt;• &lt;b&gt;Do not&lt;/b&gt; switch on +48V for this input, and set it to line if the interface asks.</source>
        <translation>&lt;b&gt;これは何？&lt;/b&gt;&lt;br&gt;リファレンスケーブルが戻ってくる入力です。音響システムへ送る信号を、インターフェースへ戻したものです。Orvaneはマイクの信号をこれと比べます。これにより、どんなテスト信号や音楽を流していても、音響システムの特性とスピーカーからマイクまでのディレイがわかります。&lt;br&gt;&lt;br&gt;&lt;b&gt;知っておくと便利&lt;/b&gt;&lt;br&gt;• 伝達関数とディレイにはリファレンスが必要です。レベルを見るだけなら &lt;b&gt;なし（スペクトルと音圧レベルのみ）&lt;/b&gt; を選びます。&lt;br&gt;• マイクとは別の入力にしてください。&lt;br&gt;• この入力では +48V を &lt;b&gt;オンにしないでください&lt;/b&gt;。インターフェースに切り替えがあればラインにします。</translation>
    </message>
    <message>
        <source>Outputs</source>
        <translation>出力</translation>
    </message>
    <message>
        <source>&lt;b&gt;What is it?&lt;/b&gt;&lt;br&gt;The two outputs of the test signal:&lt;br&gt;• &lt;b&gt;To the mixer or amplifier from&lt;/b&gt;: the output that feeds the sound system.&lt;br&gt;• &lt;b&gt;Reference cable leaves from&lt;/b&gt;: the output that goes back to the reference input through the short cable.&lt;br&gt;&lt;br&gt;&lt;b&gt;Good to know&lt;/b&gt;&lt;br&gt;• The test signal goes out of both outputs together, so the same signal reaches the sound system and the reference input.&lt;br&gt;• Choose two different outputs.&lt;br&gt;• With only one output, the reference cable is set to &lt;b&gt;None&lt;/b&gt;: bring the signal back from a spare output of the mixer instead.&lt;br&gt;• Keep the mixer channel or the amplifier turned down until the first measurement.</source>
        <translation>&lt;b&gt;これは何？&lt;/b&gt;&lt;br&gt;テスト信号の2つの出力です：&lt;br&gt;• &lt;b&gt;ミキサー・アンプへ送る出力&lt;/b&gt;：音響システムにつなぐ出力。&lt;br&gt;• &lt;b&gt;リファレンスケーブルの出力&lt;/b&gt;：短いケーブルでリファレンス入力へ戻す出力。&lt;br&gt;&lt;br&gt;&lt;b&gt;知っておくと便利&lt;/b&gt;&lt;br&gt;• テスト信号は両方の出力から同時に出るので、同じ信号が音響システムとリファレンス入力に届きます。&lt;br&gt;• 2つは別の出力にしてください。&lt;br&gt;• 出力が1つしかない場合、リファレンスケーブルは &lt;b&gt;なし&lt;/b&gt; になります。代わりにミキサーの空いている出力から信号を戻してください。&lt;br&gt;• 最初の測定までは、ミキサーのチャンネルやアンプを絞っておいてください。</translation>
    </message>
    <message>
        <source>Check the signals</source>
        <translation>信号の確認</translation>
    </message>
    <message>
        <source>&lt;b&gt;What is it?&lt;/b&gt;&lt;br&gt;A live check of the chosen inputs before the first measurement: the wizard opens the audio interface and shows a meter for the microphone and one for the reference.&lt;br&gt;&lt;br&gt;&lt;b&gt;How to use it&lt;/b&gt;&lt;br&gt;1. Speak or clap near the microphone: its meter should move and &quot;✔ Sound arrives from the microphone.&quot; appears.&lt;br&gt;2. Turn the input gain up until a normal voice reaches the lighter band of the meter (−20 to −6 dBFS), never the red end. The white line is the recent peak; the dot at the right end lights red when the input clips.&lt;br&gt;3. Test the reference cable with the button below.&lt;br&gt;&lt;br&gt;&lt;b&gt;Common mistakes&lt;/b&gt;&lt;br&gt;No sound after a few seconds: check the cable, that the microphone is on the input shown, the input gain and +48V. If the interface cannot be opened, go back and choose another one; you may also go on and set it later in I/O setup.</source>
        <translation>&lt;b&gt;これは何？&lt;/b&gt;&lt;br&gt;最初の測定の前に、選んだ入力をリアルタイムで確認します。ウィザードがオーディオインターフェースを開き、マイクとリファレンスのメーターを表示します。&lt;br&gt;&lt;br&gt;&lt;b&gt;使い方&lt;/b&gt;&lt;br&gt;1. マイクの近くで話すか手をたたきます。メーターが動き、「✔ マイクから音が届いています。」と表示されます。&lt;br&gt;2. 普通の声がメーターの明るい帯（−20～−6 dBFS）に届くまで入力ゲインを上げます。赤い端には届かないようにします。白い線は直近のピークで、入力がクリップすると右端の点が赤く光ります。&lt;br&gt;3. 下のボタンでリファレンスケーブルをテストします。&lt;br&gt;&lt;br&gt;&lt;b&gt;よくある間違い&lt;/b&gt;&lt;br&gt;数秒たっても音がない：ケーブル、マイクが表示された入力につながっているか、入力ゲイン、+48V を確かめてください。インターフェースを開けないときは、戻って別のものを選びます。そのまま進み、後でI/O設定で設定することもできます。</translation>
    </message>
    <message>
        <source>Test the reference cable</source>
        <translation>リファレンスケーブルのテスト</translation>
    </message>
    <message>
        <source>&lt;b&gt;What does it do?&lt;/b&gt;&lt;br&gt;Plays a quiet test signal (pink noise at −30 dBFS) &lt;b&gt;only&lt;/b&gt; on the output of the reference cable, not on the output to the sound system. The reference meter should move and &quot;✔ The reference arrives…&quot; appears. Press the button again to stop the signal.&lt;br&gt;&lt;br&gt;&lt;b&gt;Common mistakes&lt;/b&gt;&lt;br&gt;&quot;No signal on IN …&quot;: check that the short cable goes from the output named on the button to the reference input, and the input gain of that input.&lt;br&gt;&lt;br&gt;&lt;b&gt;Good to know&lt;/b&gt;&lt;br&gt;The button is shown only when a reference input and a reference cable output are chosen. The signal stops when you leave the page.</source>
        <translation>&lt;b&gt;何をするか&lt;/b&gt;&lt;br&gt;小さなテスト信号（−30 dBFS のピンクノイズ）を、リファレンスケーブルの出力&lt;b&gt;だけ&lt;/b&gt;に出します。音響システムへの出力には出しません。リファレンスのメーターが動き、「✔ リファレンスが届いています…」と表示されます。もう一度押すと信号が止まります。&lt;br&gt;&lt;br&gt;&lt;b&gt;よくある間違い&lt;/b&gt;&lt;br&gt;「IN … に信号がありません」：短いケーブルがボタンに書かれた出力からリファレンス入力へつながっているか、その入力のゲインを確かめてください。&lt;br&gt;&lt;br&gt;&lt;b&gt;知っておくと便利&lt;/b&gt;&lt;br&gt;このボタンは、リファレンス入力とリファレンスケーブルの出力を選んだときだけ表示されます。ページを離れると信号は止まります。</translation>
    </message>
    <message>
        <source>Microphone profile</source>
        <translation>マイクのプロファイル</translation>
    </message>
    <message>
        <source>&lt;b&gt;What is it?&lt;/b&gt;&lt;br&gt;The microphone on the measurement-mic input, with its frequency response. Every measurement microphone hears some frequencies a little louder or softer; with its profile Orvane corrects that.&lt;br&gt;&lt;br&gt;&lt;b&gt;How to use it&lt;/b&gt;&lt;br&gt;• Choose your microphone from the list of registered microphones.&lt;br&gt;• Not in the list: press &lt;b&gt;Add a microphone…&lt;/b&gt; and load the maker&apos;s calibration file (often downloadable with the serial number).&lt;br&gt;• No file: choose &lt;b&gt;Not chosen (response not corrected)&lt;/b&gt;. The measurements still work, only less exactly at the highest and lowest frequencies.&lt;br&gt;&lt;br&gt;&lt;b&gt;Good to know&lt;/b&gt;&lt;br&gt;The choice is set on the input when you finish with &quot;Use these connections in the I/O setup&quot; ticked.</source>
        <translation>&lt;b&gt;これは何？&lt;/b&gt;&lt;br&gt;測定用マイクの入力につないだマイクと、その周波数特性です。どの測定用マイクも、ある周波数を少し大きく、または小さく拾います。プロファイルがあれば、Orvaneがそれを補正します。&lt;br&gt;&lt;br&gt;&lt;b&gt;使い方&lt;/b&gt;&lt;br&gt;• 登録済みのマイクの一覧から、自分のマイクを選びます。&lt;br&gt;• 一覧にない：&lt;b&gt;マイクを追加…&lt;/b&gt; を押し、メーカーの校正ファイル（シリアル番号でダウンロードできることが多い）を読み込みます。&lt;br&gt;• ファイルがない：&lt;b&gt;未選択（特性を補正しない）&lt;/b&gt; を選びます。測定はできますが、最も高い周波数と低い周波数では正確さが下がります。&lt;br&gt;&lt;br&gt;&lt;b&gt;知っておくと便利&lt;/b&gt;&lt;br&gt;選んだマイクは、「この接続をI/O設定に使う」にチェックを入れて完了したときに、入力に設定されます。</translation>
    </message>
    <message>
        <source>Sound level calibration</source>
        <translation>音圧レベルの校正</translation>
    </message>
    <message>
        <source>&lt;b&gt;What is it?&lt;/b&gt;&lt;br&gt;To read real sound levels in dB SPL (for example 95 dB A), Orvane must know how loud 0 dBFS is at the microphone. Tick &lt;b&gt;After the wizard, open the sound level calibration&lt;/b&gt; to do this right after the wizard.&lt;br&gt;&lt;br&gt;&lt;b&gt;How it is done&lt;/b&gt;&lt;br&gt;• Usually with a &lt;b&gt;sound calibrator&lt;/b&gt;: put it on the microphone; it plays a tone of exactly 94 dB (or 114 dB).&lt;br&gt;• Without a calibrator, the microphone&apos;s sensitivity or a sound level meter can be used instead.&lt;br&gt;&lt;br&gt;&lt;b&gt;Common mistakes&lt;/b&gt;&lt;br&gt;Set the input gain &lt;b&gt;first&lt;/b&gt;. After calibrating, the gain of the microphone input must not change, or the levels are wrong.</source>
        <translation>&lt;b&gt;これは何？&lt;/b&gt;&lt;br&gt;実際の音圧レベルを dB SPL（例：95 dB A）で読むには、マイクで 0 dBFS がどれだけの大きさかをOrvaneが知る必要があります。&lt;b&gt;ウィザードの後で音圧レベルの校正を開く&lt;/b&gt; にチェックを入れると、ウィザードのすぐ後に校正できます。&lt;br&gt;&lt;br&gt;&lt;b&gt;校正の方法&lt;/b&gt;&lt;br&gt;• ふつうは&lt;b&gt;音響校正器&lt;/b&gt;を使います。マイクにかぶせると、ちょうど 94 dB（または 114 dB）の音を出します。&lt;br&gt;• 校正器がなければ、マイクの感度や騒音計を代わりに使えます。&lt;br&gt;&lt;br&gt;&lt;b&gt;よくある間違い&lt;/b&gt;&lt;br&gt;入力ゲインは&lt;b&gt;先に&lt;/b&gt;決めてください。校正の後にマイク入力のゲインを変えると、レベルが正しくなくなります。</translation>
    </message>
    <message>
        <source>Next steps</source>
        <translation>次のステップ</translation>
    </message>
    <message>
        <source>&lt;b&gt;What is it?&lt;/b&gt;&lt;br&gt;A summary of the connections chosen and what to do after the wizard.&lt;br&gt;&lt;br&gt;&lt;b&gt;How to start&lt;/b&gt;&lt;br&gt;1. Press &lt;b&gt;Finish&lt;/b&gt;, then &lt;b&gt;▶ Measure&lt;/b&gt; at the top right.&lt;br&gt;2. Choose what to measure with &lt;b&gt;Choose by purpose…&lt;/b&gt;, or one of the tabs.&lt;br&gt;3. For the transfer function or the impulse response, start the signal generator (&lt;b&gt;▶ Generate&lt;/b&gt;, pink noise) at a low level, then slowly raise the mixer or the amplifier until the sound is clearly louder than the room.&lt;br&gt;&lt;br&gt;&lt;b&gt;Good to know&lt;/b&gt;&lt;br&gt;You can run the wizard again at any time: &lt;b&gt;Settings → Setup wizard&lt;/b&gt;.</source>
        <translation>&lt;b&gt;これは何？&lt;/b&gt;&lt;br&gt;選んだ接続のまとめと、ウィザードの後にすることです。&lt;br&gt;&lt;br&gt;&lt;b&gt;始め方&lt;/b&gt;&lt;br&gt;1. &lt;b&gt;完了&lt;/b&gt; を押し、右上の &lt;b&gt;▶ 測定&lt;/b&gt; を押します。&lt;br&gt;2. &lt;b&gt;目的から選ぶ…&lt;/b&gt; かタブで、測るものを選びます。&lt;br&gt;3. 伝達関数やインパルス応答では、シグナルジェネレーター（&lt;b&gt;▶ 発生&lt;/b&gt;、ピンクノイズ）を低いレベルで始め、音が部屋の音よりはっきり大きくなるまでミキサーやアンプをゆっくり上げます。&lt;br&gt;&lt;br&gt;&lt;b&gt;知っておくと便利&lt;/b&gt;&lt;br&gt;ウィザードはいつでも実行し直せます：&lt;b&gt;設定 → セットアップウィザード&lt;/b&gt;。</translation>
    </message>
    <message>
        <source>Use these connections</source>
        <translation>この接続を使う</translation>
    </message>
    <message>
        <source>Snapshots</source>
        <translation>スナップショット</translation>
    </message>
    <message>
        <source>&lt;b&gt;What is it?&lt;/b&gt;&lt;br&gt;A snapshot keeps one moment of the measurement: the measurement settings and the results the spectrum, transfer-function and sound level screens show (curves and meter readings). Later you compare the live measurement with it, or set the settings back to it.&lt;br&gt;&lt;br&gt;&lt;b&gt;How to use it&lt;/b&gt;&lt;br&gt;The &lt;b&gt;Snapshots&lt;/b&gt; button opens a menu:&lt;br&gt;• &lt;b&gt;＋ Take a snapshot now&lt;/b&gt;: keeps the present state as &quot;Snapshot 1&quot;, &quot;Snapshot 2&quot; and so on (rename it later under &lt;b&gt;Manage snapshots…&lt;/b&gt;).&lt;br&gt;• &lt;b&gt;Compare with&lt;/b&gt;: the kept snapshots, newest first; choose one to compare the live screens with it.&lt;br&gt;• &lt;b&gt;End comparison&lt;/b&gt; and &lt;b&gt;Manage snapshots…&lt;/b&gt; (rename, delete, restore).&lt;br&gt;&lt;br&gt;&lt;b&gt;When to use it&lt;/b&gt;&lt;br&gt;• Before and after changing the equalizer, the delay or the position of a loudspeaker.&lt;br&gt;• To compare several listening positions with one another.&lt;br&gt;&lt;br&gt;&lt;b&gt;Good to know&lt;/b&gt;&lt;br&gt;Snapshots are kept on this computer until you delete them. The results of the impulse-response screen are not part of a snapshot.</source>
        <translation>&lt;b&gt;これは何？&lt;/b&gt;&lt;br&gt;スナップショットは測定のある瞬間を残したものです。測定の設定と、スペクトル・伝達関数・音圧レベルの画面に出ている結果（曲線とメーターの値）を保存します。後でリアルタイムの測定と比べたり、設定を元に戻したりできます。&lt;br&gt;&lt;br&gt;&lt;b&gt;使い方&lt;/b&gt;&lt;br&gt;&lt;b&gt;スナップショット&lt;/b&gt; ボタンでメニューが開きます：&lt;br&gt;• &lt;b&gt;＋ 今すぐスナップショットを撮る&lt;/b&gt;：現在の状態を「スナップショット 1」「スナップショット 2」…の名前で保存します（名前は後で &lt;b&gt;スナップショットの管理…&lt;/b&gt; で変えられます）。&lt;br&gt;• &lt;b&gt;比較対象&lt;/b&gt;：保存したスナップショット（新しい順）。選ぶと、リアルタイムの画面と比べます。&lt;br&gt;• &lt;b&gt;比較を終了&lt;/b&gt; と &lt;b&gt;スナップショットの管理…&lt;/b&gt;（名前の変更、削除、復元）。&lt;br&gt;&lt;br&gt;&lt;b&gt;使う場面&lt;/b&gt;&lt;br&gt;• イコライザー、ディレイ、スピーカーの位置を変える前と後&lt;br&gt;• いくつかの聴取位置どうしを比べたいとき&lt;br&gt;&lt;br&gt;&lt;b&gt;知っておくと便利&lt;/b&gt;&lt;br&gt;スナップショットは削除するまでこのコンピューターに残ります。インパルス応答の画面の結果はスナップショットに含まれません。</translation>
    </message>
    <message>
        <source>How to compare</source>
        <translation>比較のしかた</translation>
    </message>
    <message>
        <source>&lt;b&gt;The choices&lt;/b&gt;&lt;br&gt;• &lt;b&gt;Overlay&lt;/b&gt;: the snapshot&apos;s curves are drawn as thin, faded lines under the live ones, named &quot;… (snapshot)&quot;. Good for seeing both at once.&lt;br&gt;• &lt;b&gt;Difference&lt;/b&gt;: live minus snapshot, point by point, in dB (degrees for the phase). A flat line at 0 means nothing has changed; it shows exactly what an equalizer change did. The coherence is never subtracted: it is shown as in Overlay.&lt;br&gt;• &lt;b&gt;A/B&lt;/b&gt;: either the live curves (A) or the snapshot&apos;s (B), on the same graph and scale, to switch back and forth.&lt;br&gt;&lt;br&gt;&lt;b&gt;Good to know&lt;/b&gt;&lt;br&gt;• Curves are paired by their name (the input&apos;s name), otherwise by their order.&lt;br&gt;• The sound level meters show the snapshot&apos;s value (or the difference from it) under each reading.</source>
        <translation>&lt;b&gt;選択肢&lt;/b&gt;&lt;br&gt;• &lt;b&gt;重ね表示&lt;/b&gt;：スナップショットの曲線を、リアルタイムの曲線の下に細く薄い線で描きます（名前は「…（スナップショット）」）。両方を同時に見るのに向いています。&lt;br&gt;• &lt;b&gt;差分&lt;/b&gt;：リアルタイムからスナップショットを引いた値を、点ごとに dB（位相は度）で示します。0 の平らな線は何も変わっていないことを示し、イコライザーの変更の効果が正確にわかります。コヒーレンスは引き算せず、重ね表示と同じように示します。&lt;br&gt;• &lt;b&gt;A/B&lt;/b&gt;：リアルタイムの曲線（A）かスナップショットの曲線（B）のどちらかを、同じグラフ・同じ目盛りで表示し、切り替えて比べます。&lt;br&gt;&lt;br&gt;&lt;b&gt;知っておくと便利&lt;/b&gt;&lt;br&gt;• 曲線は名前（入力名）で組み合わされ、名前が合わなければ順番で組み合わされます。&lt;br&gt;• 音圧レベルのメーターでは、各値の下にスナップショットの値（またはその差）が出ます。</translation>
    </message>
    <message>
        <source>A and B</source>
        <translation>AとB</translation>
    </message>
    <message>
        <source>&lt;b&gt;What is it?&lt;/b&gt;&lt;br&gt;In &lt;b&gt;A/B&lt;/b&gt; mode these two buttons choose what the graphs show: &lt;b&gt;A: live&lt;/b&gt; the present measurement, &lt;b&gt;B: snapshot&lt;/b&gt; the snapshot&apos;s curves, on the same graph and the same scale.&lt;br&gt;&lt;br&gt;&lt;b&gt;How to use it&lt;/b&gt;&lt;br&gt;Click back and forth between A and B: what changes on the screen is the difference between now and then. The sound level meters show the snapshot&apos;s values while B is chosen.&lt;br&gt;&lt;br&gt;&lt;b&gt;Good to know&lt;/b&gt;&lt;br&gt;When you leave A/B mode, A is chosen again.</source>
        <translation>&lt;b&gt;これは何？&lt;/b&gt;&lt;br&gt;&lt;b&gt;A/B&lt;/b&gt; モードで、グラフに何を表示するかを選ぶ2つのボタンです。&lt;b&gt;A: ライブ&lt;/b&gt; は現在の測定、&lt;b&gt;B: スナップショット&lt;/b&gt; はスナップショットの曲線で、同じグラフ・同じ目盛りで表示します。&lt;br&gt;&lt;br&gt;&lt;b&gt;使い方&lt;/b&gt;&lt;br&gt;AとBを交互にクリックします。画面で変わる部分が、今と当時の違いです。Bを選んでいる間は、音圧レベルのメーターもスナップショットの値を表示します。&lt;br&gt;&lt;br&gt;&lt;b&gt;知っておくと便利&lt;/b&gt;&lt;br&gt;A/B モードを離れると、Aに戻ります。</translation>
    </message>
    <message>
        <source>Restore its settings</source>
        <translation>設定を復元</translation>
    </message>
    <message>
        <source>&lt;b&gt;What does it do?&lt;/b&gt;&lt;br&gt;Sets the measurement settings and the screen back to those of the snapshot compared with, after asking once. Useful to measure again exactly as then.&lt;br&gt;&lt;br&gt;&lt;b&gt;Good to know&lt;/b&gt;&lt;br&gt;• The audio interface, the microphones and the calibrations stay as they are.&lt;br&gt;• The measurement starts again with the restored settings, and the comparison with the snapshot goes on.</source>
        <translation>&lt;b&gt;何をするか&lt;/b&gt;&lt;br&gt;比較中のスナップショットの測定設定と画面に戻します（一度確認します）。当時とまったく同じ条件で測り直したいときに便利です。&lt;br&gt;&lt;br&gt;&lt;b&gt;知っておくと便利&lt;/b&gt;&lt;br&gt;• オーディオインターフェース、マイク、校正はそのままです。&lt;br&gt;• 測定は復元した設定でやり直され、スナップショットとの比較は続きます。</translation>
    </message>
    <message>
        <source>End comparison</source>
        <translation>比較を終了</translation>
    </message>
    <message>
        <source>&lt;b&gt;What does it do?&lt;/b&gt;&lt;br&gt;Ends the comparison with the snapshot: the graphs and meters show only the live measurement again, and this bar is hidden.&lt;br&gt;&lt;br&gt;&lt;b&gt;Good to know&lt;/b&gt;&lt;br&gt;The snapshot itself stays kept; choose it again under &lt;b&gt;Snapshots&lt;/b&gt; to compare once more.</source>
        <translation>&lt;b&gt;何をするか&lt;/b&gt;&lt;br&gt;スナップショットとの比較を終えます。グラフとメーターはリアルタイムの測定だけを表示し、このバーは隠れます。&lt;br&gt;&lt;br&gt;&lt;b&gt;知っておくと便利&lt;/b&gt;&lt;br&gt;スナップショット自体は残ります。もう一度比べるには &lt;b&gt;スナップショット&lt;/b&gt; でまた選んでください。</translation>
    </message>
    <message>
        <source>Manage snapshots</source>
        <translation>スナップショットの管理</translation>
    </message>
    <message>
        <source>&lt;b&gt;What is it?&lt;/b&gt;&lt;br&gt;The list of snapshots kept on this computer, newest first, each with its time and what it holds (spectrum, transfer function, sound level).&lt;br&gt;&lt;br&gt;&lt;b&gt;The buttons&lt;/b&gt;&lt;br&gt;• &lt;b&gt;Compare&lt;/b&gt; (or a double click): compares the live measurement with the chosen snapshot.&lt;br&gt;• &lt;b&gt;Rename…&lt;/b&gt;: gives it a clearer name, for example the position or the change made.&lt;br&gt;• &lt;b&gt;Delete&lt;/b&gt;: removes it after asking; this cannot be undone.&lt;br&gt;• &lt;b&gt;Restore its settings…&lt;/b&gt;: sets the measurement settings back to those of the snapshot.</source>
        <translation>&lt;b&gt;これは何？&lt;/b&gt;&lt;br&gt;このコンピューターに保存したスナップショットの一覧です（新しい順）。それぞれに時刻と内容（スペクトル、伝達関数、音圧レベル）が示されます。&lt;br&gt;&lt;br&gt;&lt;b&gt;ボタン&lt;/b&gt;&lt;br&gt;• &lt;b&gt;比較&lt;/b&gt;（またはダブルクリック）：選んだスナップショットとリアルタイムの測定を比べます。&lt;br&gt;• &lt;b&gt;名前を変更…&lt;/b&gt;：位置や加えた変更など、わかりやすい名前を付けます。&lt;br&gt;• &lt;b&gt;削除&lt;/b&gt;：確認の後に削除します。元に戻せません。&lt;br&gt;• &lt;b&gt;設定を復元…&lt;/b&gt;：測定設定をそのスナップショットのものに戻します。</translation>
    </message>
    <message>
        <source>Custom screen</source>
        <translation>カスタム画面</translation>
    </message>
    <message>
        <source>&lt;b&gt;What is it?&lt;/b&gt;&lt;br&gt;A screen you arrange yourself: put graphs and meters of different measurements side by side, for example the spectrum, the transfer function and the sound level meters at once. Each tile shows the real graph of its screen, live, with all its settings, zoom and help.&lt;br&gt;&lt;br&gt;&lt;b&gt;How to use it&lt;/b&gt;&lt;br&gt;1. Press &lt;b&gt;＋ Add&lt;/b&gt; and choose a graph or the meters.&lt;br&gt;2. Drag a tile&apos;s title to move it, and its corner (◢) to resize it. Tiles snap to a grid and never overlap.&lt;br&gt;3. Press × on a tile to take it off the screen.&lt;br&gt;4. Keep arrangements under names with &lt;b&gt;Save as…&lt;/b&gt; and switch between them with &lt;b&gt;Layout&lt;/b&gt;.&lt;br&gt;&lt;br&gt;&lt;b&gt;Good to know&lt;/b&gt;&lt;br&gt;• The graphs are borrowed: while this screen is shown they are here, when you choose another screen they go back.&lt;br&gt;• Graphs of the spectrum, transfer-function and sound level screens can be added; those of the impulse-response screen cannot.&lt;br&gt;• A graph that is shown in a window of its own cannot appear here: close that window first.&lt;br&gt;• Every change is kept at once. The layouts also go into session files and snapshots.</source>
        <translation>&lt;b&gt;これは何？&lt;/b&gt;&lt;br&gt;自分で並べる画面です。異なる測定のグラフやメーターを横に並べられます。例えばスペクトル、伝達関数、音圧レベルのメーターを同時に表示できます。各タイルには元の画面の本物のグラフが、設定・ズーム・ヘルプごとリアルタイムで表示されます。&lt;br&gt;&lt;br&gt;&lt;b&gt;使い方&lt;/b&gt;&lt;br&gt;1. &lt;b&gt;＋ 追加&lt;/b&gt; を押し、グラフかメーターを選びます。&lt;br&gt;2. タイルのタイトルをドラッグして移動し、角（◢）をドラッグして大きさを変えます。タイルはグリッドに合わせて置かれ、重なりません。&lt;br&gt;3. タイルの × を押すと、画面から外せます。&lt;br&gt;4. &lt;b&gt;名前を付けて保存…&lt;/b&gt; で配置に名前を付けて残し、&lt;b&gt;レイアウト&lt;/b&gt; で切り替えます。&lt;br&gt;&lt;br&gt;&lt;b&gt;知っておくと便利&lt;/b&gt;&lt;br&gt;• グラフは借りて表示しています。この画面を表示している間はここにあり、ほかの画面を選ぶと元に戻ります。&lt;br&gt;• 追加できるのはスペクトル、伝達関数、音圧レベルの画面のグラフです。インパルス応答の画面のグラフは追加できません。&lt;br&gt;• 専用のウィンドウに表示しているグラフはここに出せません。先にそのウィンドウを閉じてください。&lt;br&gt;• 変更はすぐに保存されます。レイアウトはセッションファイルとスナップショットにも含まれます。</translation>
    </message>
    <message>
        <source>Layout</source>
        <translation>レイアウト</translation>
    </message>
    <message>
        <source>&lt;b&gt;What is it?&lt;/b&gt;&lt;br&gt;The arrangement of tiles shown. Choose another layout here to switch to it; at first there is one layout, &quot;Standard&quot;, with the spectrum, the transfer-function magnitude, the sound level meters and the sound level graphs.&lt;br&gt;&lt;br&gt;&lt;b&gt;Good to know&lt;/b&gt;&lt;br&gt;Every change of the tiles (adding, moving, resizing, removing) is stored in the layout shown at once. To keep a variant, save it under a new name with &lt;b&gt;Save as…&lt;/b&gt; first.</source>
        <translation>&lt;b&gt;これは何？&lt;/b&gt;&lt;br&gt;表示しているタイルの配置です。ここで別のレイアウトを選ぶと切り替わります。最初は「標準」という1つのレイアウトがあり、スペクトル、伝達関数の振幅、音圧レベルのメーター、音圧レベルのグラフが並んでいます。&lt;br&gt;&lt;br&gt;&lt;b&gt;知っておくと便利&lt;/b&gt;&lt;br&gt;タイルの変更（追加、移動、大きさの変更、削除）は、表示中のレイアウトにすぐ保存されます。別の案を残したいときは、先に &lt;b&gt;名前を付けて保存…&lt;/b&gt; で新しい名前を付けてください。</translation>
    </message>
    <message>
        <source>Add a graph or meters</source>
        <translation>グラフやメーターを追加</translation>
    </message>
    <message>
        <source>&lt;b&gt;What does it do?&lt;/b&gt;&lt;br&gt;&lt;b&gt;＋ Add&lt;/b&gt; opens a list of the graphs of the spectrum, transfer-function and sound level screens, and the sound level meters. Choose one to add it as a new tile.&lt;br&gt;&lt;br&gt;&lt;b&gt;Good to know&lt;/b&gt;&lt;br&gt;• A graph that is already on the screen is greyed out: each graph can be shown once.&lt;br&gt;• The new tile goes to the first free place, from the top left; then move and resize it as you like.</source>
        <translation>&lt;b&gt;何をするか&lt;/b&gt;&lt;br&gt;&lt;b&gt;＋ 追加&lt;/b&gt; で、スペクトル・伝達関数・音圧レベルの画面のグラフと、音圧レベルのメーターの一覧が開きます。選ぶと新しいタイルとして追加されます。&lt;br&gt;&lt;br&gt;&lt;b&gt;知っておくと便利&lt;/b&gt;&lt;br&gt;• すでに画面にあるグラフは灰色になります。各グラフは1回だけ表示できます。&lt;br&gt;• 新しいタイルは左上から見て最初の空いた場所に置かれます。その後、好きなように移動や大きさの変更をしてください。</translation>
    </message>
    <message>
        <source>Save the layout as</source>
        <translation>レイアウトに名前を付けて保存</translation>
    </message>
    <message>
        <source>&lt;b&gt;What is it?&lt;/b&gt;&lt;br&gt;Keeps the arrangement shown under a new name (or replaces a layout of that name), so that you can switch between layouts with &lt;b&gt;Layout&lt;/b&gt;.</source>
        <translation>&lt;b&gt;これは何？&lt;/b&gt;&lt;br&gt;表示している配置を新しい名前で保存します（同じ名前のレイアウトがあれば置き換えます）。&lt;b&gt;レイアウト&lt;/b&gt; でレイアウトを切り替えられるようになります。</translation>
    </message>
    <message>
        <source>Delete layout</source>
        <translation>レイアウトを削除</translation>
    </message>
    <message>
        <source>&lt;b&gt;What is it?&lt;/b&gt;&lt;br&gt;Deletes the layout shown (after asking). The last layout cannot be deleted. The graphs themselves are not affected.</source>
        <translation>&lt;b&gt;これは何？&lt;/b&gt;&lt;br&gt;表示しているレイアウトを削除します（確認があります）。最後の1つのレイアウトは削除できません。グラフ自体には影響しません。</translation>
    </message>
    <message>
        <source>A tile</source>
        <translation>タイル</translation>
    </message>
    <message>
        <source>&lt;b&gt;What is it?&lt;/b&gt;&lt;br&gt;One graph (or the sound level meters) on the custom screen. It is the real graph of its screen: its buttons, zoom and help work here as there, and what you change here also shows on its own screen.&lt;br&gt;&lt;br&gt;&lt;b&gt;How to use it&lt;/b&gt;&lt;br&gt;• &lt;b&gt;Move&lt;/b&gt;: drag the title.&lt;br&gt;• &lt;b&gt;Resize&lt;/b&gt;: drag the corner ◢ at the bottom right. A tile is at least two grid columns wide and as high as its content needs.&lt;br&gt;• &lt;b&gt;Remove&lt;/b&gt;: press ×. The graph stays on its own screen.&lt;br&gt;&lt;br&gt;&lt;b&gt;Good to know&lt;/b&gt;&lt;br&gt;A tile cannot be moved onto another one. &quot;This graph is shown in a window of its own…&quot; means that the graph is in a separate window: close that window, then open this screen again.</source>
        <translation>&lt;b&gt;これは何？&lt;/b&gt;&lt;br&gt;カスタム画面の1つのグラフ（または音圧レベルのメーター）です。元の画面の本物のグラフなので、ボタン、ズーム、ヘルプはここでも同じように使え、ここで変えたことは元の画面にも反映されます。&lt;br&gt;&lt;br&gt;&lt;b&gt;使い方&lt;/b&gt;&lt;br&gt;• &lt;b&gt;移動&lt;/b&gt;：タイトルをドラッグします。&lt;br&gt;• &lt;b&gt;大きさの変更&lt;/b&gt;：右下の角 ◢ をドラッグします。タイルの幅はグリッド 2 列以上、高さは中身に必要な分以上です。&lt;br&gt;• &lt;b&gt;外す&lt;/b&gt;：× を押します。グラフは元の画面に残ります。&lt;br&gt;&lt;br&gt;&lt;b&gt;知っておくと便利&lt;/b&gt;&lt;br&gt;タイルをほかのタイルの上には動かせません。「このグラフは専用のウィンドウに表示されています…」と出たら、そのグラフは専用のウィンドウにあります。そのウィンドウを閉じてから、この画面を開き直してください。</translation>
    </message>
    <message>
        <source>Order of the graphs</source>
        <translation>グラフの順序</translation>
    </message>
    <message>
        <source>&lt;b&gt;What is it?&lt;/b&gt;&lt;br&gt;The order in which the graphs of this screen stand from top to bottom. Open it with &lt;b&gt;View → Order of the graphs on this screen…&lt;/b&gt; on the spectrum, transfer-function and sound level screens.&lt;br&gt;&lt;br&gt;&lt;b&gt;How to use it&lt;/b&gt;&lt;br&gt;1. Choose a graph in the list.&lt;br&gt;2. Move it with &lt;b&gt;▲ Up&lt;/b&gt; or &lt;b&gt;▼ Down&lt;/b&gt;; &lt;b&gt;Default order&lt;/b&gt; brings back the original order.&lt;br&gt;3. Press &lt;b&gt;OK&lt;/b&gt; to apply it (&lt;b&gt;Cancel&lt;/b&gt; changes nothing).&lt;br&gt;&lt;br&gt;&lt;b&gt;Good to know&lt;/b&gt;&lt;br&gt;• The order is kept for the next start; each graph keeps its height.&lt;br&gt;• Sizes: drag the border between two graphs. Shown or not: the buttons above the graphs.&lt;br&gt;• A graph that was in a window of its own is put back on the screen first.</source>
        <translation>&lt;b&gt;これは何？&lt;/b&gt;&lt;br&gt;この画面のグラフを上から下へ並べる順序です。スペクトル・伝達関数・音圧レベルの画面で &lt;b&gt;表示 → この画面のグラフの順序…&lt;/b&gt; から開きます。&lt;br&gt;&lt;br&gt;&lt;b&gt;使い方&lt;/b&gt;&lt;br&gt;1. 一覧でグラフを選びます。&lt;br&gt;2. &lt;b&gt;▲ 上へ&lt;/b&gt; か &lt;b&gt;▼ 下へ&lt;/b&gt; で動かします。&lt;b&gt;標準の順序&lt;/b&gt; で元の順序に戻ります。&lt;br&gt;3. &lt;b&gt;OK&lt;/b&gt; で適用します（&lt;b&gt;キャンセル&lt;/b&gt; では何も変わりません）。&lt;br&gt;&lt;br&gt;&lt;b&gt;知っておくと便利&lt;/b&gt;&lt;br&gt;• 順序は次回の起動にも残り、各グラフの高さもそのままです。&lt;br&gt;• 大きさ：2つのグラフの境目をドラッグします。表示・非表示：グラフの上のボタンで切り替えます。&lt;br&gt;• 専用のウィンドウにあったグラフは、先に画面へ戻されます。</translation>
    </message>
    <message>
        <source>&lt;b&gt;What is it?&lt;/b&gt;&lt;br&gt;The input of the interface that the measurement microphone is plugged into (&lt;b&gt;Measurement mic is on:&lt;/b&gt;). The drawing and the instructions below follow your choice.&lt;br&gt;&lt;br&gt;&lt;b&gt;How to use it&lt;/b&gt;&lt;br&gt;Choose the input, for example IN 1. On the interface, switch on &lt;b&gt;+48V&lt;/b&gt; (phantom power) for this input and set it to &lt;b&gt;mic&lt;/b&gt; (not line or instrument).&lt;br&gt;&lt;br&gt;&lt;b&gt;Good to know&lt;/b&gt;&lt;br&gt;• The list starts at the input that is already set to &quot;Measurement mic&quot;, otherwise at IN 1.&lt;br&gt;• The microphone and the reference must be on different inputs; otherwise a red line explains it and &lt;b&gt;Next&lt;/b&gt; stays disabled.&lt;br&gt;• When you finish the wizard with the connections applied, this input becomes a measurement mic in the I/O setup, and a chosen reference input becomes the only reference signal (any other reference input is set to &quot;Not used&quot;); other inputs keep their use.</source>
        <translation>&lt;b&gt;これは何？&lt;/b&gt;&lt;br&gt;測定用マイクを接続するインターフェースの入力です（&lt;b&gt;測定用マイクの入力：&lt;/b&gt;）。下の図と手順は、ここでの選択に合わせて変わります。&lt;br&gt;&lt;br&gt;&lt;b&gt;使い方&lt;/b&gt;&lt;br&gt;入力（例：IN 1）を選びます。インターフェース側では、この入力の &lt;b&gt;+48V&lt;/b&gt;（ファンタム電源）をオンにし、入力を &lt;b&gt;マイク&lt;/b&gt;（ラインや楽器ではなく）に設定します。&lt;br&gt;&lt;br&gt;&lt;b&gt;知っておくと便利&lt;/b&gt;&lt;br&gt;• 一覧は、すでに「測定用マイク」に設定されている入力から始まります。なければ IN 1 です。&lt;br&gt;• マイクとリファレンスは別の入力にしてください。同じだと赤字で説明が表示され、&lt;b&gt;次へ&lt;/b&gt; は押せません。&lt;br&gt;• 接続を適用してウィザードを完了すると、この入力は I/O設定で測定用マイクになり、選んだリファレンス入力が唯一のリファレンス信号になります（ほかのリファレンス入力は「使用しない」になります）。ほかの入力の用途は変わりません。</translation>
    </message>
    <message>
        <source>&lt;b&gt;What does it do?&lt;/b&gt;&lt;br&gt;Ticked (as at first), &lt;b&gt;Finish&lt;/b&gt; writes into the I/O setup: the audio interface, the use of the microphone and reference inputs, the two outputs of the signal generator and the microphone chosen. A chosen reference input becomes the only reference: any other reference input is set to &quot;Not used&quot;. Other inputs and settings stay as they are.&lt;br&gt;&lt;br&gt;&lt;b&gt;When to untick it&lt;/b&gt;&lt;br&gt;When your I/O setup is already as you want it and the wizard was only a guide: then nothing is changed, and you set the inputs and outputs yourself in &lt;b&gt;I/O setup&lt;/b&gt;.&lt;br&gt;&lt;br&gt;&lt;b&gt;Good to know&lt;/b&gt;&lt;br&gt;&lt;b&gt;Cancel&lt;/b&gt; changes nothing either; only the language and microphones added on the way are kept.</source>
        <translation>&lt;b&gt;何をするか&lt;/b&gt;&lt;br&gt;チェックが入っていると（最初はオン）、&lt;b&gt;完了&lt;/b&gt; でI/O設定に次を書き込みます：オーディオインターフェース、マイクとリファレンスの入力の用途、シグナルジェネレーターの2つの出力、選んだマイク。選んだリファレンス入力が唯一のリファレンスになり、ほかのリファレンス入力は「使用しない」になります。ほかの入力や設定はそのままです。&lt;br&gt;&lt;br&gt;&lt;b&gt;チェックを外すとき&lt;/b&gt;&lt;br&gt;I/O設定がすでに望みどおりで、ウィザードを案内として使っただけのときです。何も変わらないので、入力と出力は &lt;b&gt;I/O設定&lt;/b&gt; で自分で設定します。&lt;br&gt;&lt;br&gt;&lt;b&gt;知っておくと便利&lt;/b&gt;&lt;br&gt;&lt;b&gt;キャンセル&lt;/b&gt; でも何も変わりません。途中で選んだ言語と追加したマイクだけが残ります。</translation>
    </message>
</context>
<context>
    <name>zv::app::ImpulsePanel</name>
    <message>
        <source>Signal</source>
        <translation>信号</translation>
    </message>
    <message>
        <source>Length</source>
        <translation>長さ</translation>
    </message>
    <message>
        <source>Decay time</source>
        <translation>減衰時間</translation>
    </message>
    <message>
        <source>Bands</source>
        <translation>バンド</translation>
    </message>
    <message>
        <source>Result</source>
        <translation>結果</translation>
    </message>
    <message>
        <source>Show</source>
        <translation>表示</translation>
    </message>
    <message>
        <source>Band</source>
        <translation>バンド</translation>
    </message>
    <message>
        <source>Sweep</source>
        <translation>スイープ</translation>
    </message>
    <message>
        <source>Pink noise</source>
        <translation>ピンクノイズ</translation>
    </message>
    <message>
        <source>%1 s</source>
        <translation>%1 秒</translation>
    </message>
    <message>
        <source>Octave</source>
        <translation>オクターブ</translation>
    </message>
    <message>
        <source>1/3 octave</source>
        <translation>1/3 オクターブ</translation>
    </message>
    <message>
        <source>Your own…</source>
        <translation>自分で指定…</translation>
    </message>
    <message>
        <source>Decay</source>
        <translation>減衰</translation>
    </message>
    <message>
        <source>Waveform</source>
        <translation>波形</translation>
    </message>
    <message>
        <source>Waterfall</source>
        <translation>ウォーターフォール</translation>
    </message>
    <message>
        <source>Open WAV…</source>
        <translation>WAVを開く…</translation>
    </message>
    <message>
        <source>Save as WAV…</source>
        <translation>WAVで保存…</translation>
    </message>
    <message>
        <source>Values per mic</source>
        <translation>マイク別の値</translation>
    </message>
    <message>
        <source>Values per band</source>
        <translation>バンド別の値</translation>
    </message>
    <message>
        <source>Your own bands</source>
        <translation>自分で指定するバンド</translation>
    </message>
    <message>
        <source>Bands as lowest–highest frequency in Hz, separated by commas.
Example: 100-400, 400-1.6k, 1.6k-6.4k</source>
        <translation>バンドを「最低–最高周波数（Hz）」で書き、コンマで区切ってください。
例：100-400, 400-1.6k, 1.6k-6.4k</translation>
    </message>
    <message>
        <source>Write each band as two frequencies with a hyphen (for example 100-400), the higher one at least 10 % above the lower one, between 10 Hz and 24 kHz.</source>
        <translation>各バンドはハイフンでつないだ 2 つの周波数で書いてください（例：100-400）。上の周波数は下の周波数より 10 % 以上高く、範囲は 10 Hz～24 kHz です。</translation>
    </message>
    <message>
        <source>Calculating…</source>
        <translation>計算中…</translation>
    </message>
    <message>
        <source>There is not enough memory to analyse the responses.</source>
        <translation>応答を解析するためのメモリーが足りません。</translation>
    </message>
    <message>
        <source>The analysis failed: %1</source>
        <translation>解析できませんでした：%1</translation>
    </message>
    <message>
        <source>The measurement was stopped.</source>
        <translation>測定を停止しました。</translation>
    </message>
    <message>
        <source>The calculation was stopped.</source>
        <translation>計算を停止しました。</translation>
    </message>
    <message>
        <source>All mics (overlaid)</source>
        <translation>全マイク（重ね表示）</translation>
    </message>
    <message>
        <source>The file could not be written completely.</source>
        <translation>ファイルを最後まで書き込めませんでした。</translation>
    </message>
    <message>
        <source>There is no result.</source>
        <translation>結果がありません。</translation>
    </message>
    <message>
        <source>Open an impulse response</source>
        <translation>インパルス応答を開く</translation>
    </message>
    <message>
        <source>WAV files (*.wav)</source>
        <translation>WAVファイル (*.wav)</translation>
    </message>
    <message>
        <source>The file holds no samples.</source>
        <translation>ファイルにサンプルがありません。</translation>
    </message>
    <message>
        <source>The file holds samples that are not numbers.</source>
        <translation>ファイルに数値でないサンプルが含まれています。</translation>
    </message>
    <message>
        <source>The file could not be read: %1</source>
        <translation>ファイルを読み込めませんでした：%1</translation>
    </message>
    <message>
        <source>%1 (channel %2)</source>
        <translation>%1（チャンネル %2）</translation>
    </message>
    <message>
        <source>Save the impulse response</source>
        <translation>インパルス応答を保存</translation>
    </message>
    <message>
        <source>Saved: %1</source>
        <translation>保存しました：%1</translation>
    </message>
    <message>
        <source>The file could not be saved: %1</source>
        <translation>ファイルを保存できませんでした：%1</translation>
    </message>
    <message>
        <source>The output is busy. Try again in a moment.</source>
        <translation>出力が使用中です。少し待ってからもう一度お試しください。</translation>
    </message>
    <message>
        <source>Noise %1 s</source>
        <translation>ノイズ %1 秒</translation>
    </message>
    <message>
        <source>Sweep %1 s</source>
        <translation>スイープ %1 秒</translation>
    </message>
    <message>
        <source>The input was overloaded during the sweep: turn the generator or the input gain down and measure again.</source>
        <translation>測定中に入力が過大になりました。シグナルジェネレーターか入力ゲインを下げて、測定し直してください。</translation>
    </message>
    <message>
        <source>No signal on the reference input: check its connection. The result may be wrong.</source>
        <translation>リファレンス入力に信号がありません。接続を確認してください。結果が正しくない可能性があります。</translation>
    </message>
    <message>
        <source>A measurement is still running.</source>
        <translation>測定がまだ続いています。</translation>
    </message>
    <message>
        <source>The measurement could not start.</source>
        <translation>測定を開始できませんでした。</translation>
    </message>
    <message>
        <source>■  Stop the measurement</source>
        <translation>■  測定を停止</translation>
    </message>
    <message>
        <source>■  Stop the calculation</source>
        <translation>■  計算を停止</translation>
    </message>
    <message>
        <source>●  Measure with noise</source>
        <translation>●  ノイズで測定</translation>
    </message>
    <message>
        <source>●  Measure with a sweep</source>
        <translation>●  スイープで測定</translation>
    </message>
    <message>
        <source>Press ● Measure with noise, or open a WAV file of an impulse response.</source>
        <translation>● ノイズで測定 を押すか、インパルス応答のWAVファイルを開いてください。</translation>
    </message>
    <message>
        <source>Press ● Measure with a sweep, or open a WAV file of an impulse response.</source>
        <translation>● スイープで測定 を押すか、インパルス応答のWAVファイルを開いてください。</translation>
    </message>
    <message>
        <source>Measuring… keep quiet: %1 s</source>
        <translation>測定中… お静かに：あと %1 秒</translation>
    </message>
    <message>
        <source>Calculating… %1 of %2</source>
        <translation>計算中… %2 件中 %1 件目</translation>
    </message>
    <message>
        <source>Press ▶ Measure to start.</source>
        <translation>▶ 測定 を押して開始してください。</translation>
    </message>
    <message>
        <source>Set an input to &quot;Measurement mic&quot; (I/O setup).</source>
        <translation>入力の1つを「測定用マイク」にしてください（I/O設定）。</translation>
    </message>
    <message>
        <source>No output: choose an output device in I/O setup.</source>
        <translation>出力がありません。I/O設定で出力デバイスを選んでください。</translation>
    </message>
    <message>
        <source>There is not enough memory for this measurement. Use fewer inputs or a shorter signal.</source>
        <translation>この測定に必要なメモリーが足りません。入力を減らすか、短い信号にしてください。</translation>
    </message>
    <message>
        <source>Waterfall (dB)</source>
        <translation>ウォーターフォール（dB）</translation>
    </message>
    <message>
        <source>Waterfall (dB, slices of %1 ms): %2</source>
        <translation>ウォーターフォール（dB、スライス %1 ms）：%2</translation>
    </message>
    <message>
        <source>Waterfall (dB, slices of %1 ms)</source>
        <translation>ウォーターフォール（dB、スライス %1 ms）</translation>
    </message>
    <message>
        <source>Decay (dB)</source>
        <translation>減衰（dB）</translation>
    </message>
    <message>
        <source>Impulse response</source>
        <translation>インパルス応答</translation>
    </message>
    <message>
        <source>all frequencies</source>
        <translation>全周波数</translation>
    </message>
    <message>
        <source>Energy</source>
        <translation>エネルギー</translation>
    </message>
    <message>
        <source>Decay curve</source>
        <translation>減衰曲線</translation>
    </message>
    <message>
        <source>Background noise</source>
        <translation>暗騒音</translation>
    </message>
    <message>
        <source>Decay (dB, %1)</source>
        <translation>減衰（dB、%1）</translation>
    </message>
    <message>
        <source>Vertical: level in dB · Horizontal: time from the arrival of the direct sound · White: decay curve (0 dB = all the sound energy still to come) · Green: energy at each moment (0 dB = its peak) · Dashed: background noise</source>
        <translation>縦：レベル（dB）· 横：直接音の到達からの時間 · 白：減衰曲線（0 dB = これから届く音のエネルギー全体）· 緑：各時点のエネルギー（0 dB = そのピーク）· 破線：暗騒音</translation>
    </message>
    <message>
        <source>Impulse response (%1)</source>
        <translation>インパルス応答（%1）</translation>
    </message>
    <message>
        <source>Vertical: amplitude (peak = 1) · Horizontal: time from the arrival of the direct sound</source>
        <translation>縦：振幅（ピーク = 1）· 横：直接音の到達からの時間</translation>
    </message>
    <message>
        <source>Impulse response, all mics (%1)</source>
        <translation>インパルス応答、全マイク（%1）</translation>
    </message>
    <message>
        <source>Decay curves, all mics (dB, %1)</source>
        <translation>減衰曲線、全マイク（dB、%1）</translation>
    </message>
    <message>
        <source>Vertical: decay curve in dB (0 dB = all the sound energy still to come) · Horizontal: time from the arrival of the direct sound</source>
        <translation>縦：減衰曲線（dB、0 dB = これから届く音のエネルギー全体）· 横：直接音の到達からの時間</translation>
    </message>
    <message>
        <source> T30 %1 s</source>
        <translation> T30 %1 s</translation>
    </message>
    <message>
        <source> STI %1</source>
        <translation> STI %1</translation>
    </message>
    <message>
        <source>No result yet</source>
        <translation>まだ結果がありません</translation>
    </message>
    <message>
        <source>&lt;b&gt;STI&lt;/b&gt; %1</source>
        <translation>&lt;b&gt;STI&lt;/b&gt; %1</translation>
    </message>
    <message>
        <source>&lt;b&gt;STIPA&lt;/b&gt; %1</source>
        <translation>&lt;b&gt;STIPA&lt;/b&gt; %1</translation>
    </message>
    <message>
        <source>&lt;b&gt;D/R&lt;/b&gt; %1 dB</source>
        <translation>&lt;b&gt;D/R&lt;/b&gt; %1 dB</translation>
    </message>
    <message>
        <source>&lt;b&gt;T30&lt;/b&gt; %1 s</source>
        <translation>&lt;b&gt;T30&lt;/b&gt; %1 s</translation>
    </message>
    <message>
        <source>After a measurement, what its values say about the measurement and the space appears here.</source>
        <translation>測定のあと、その値から測定と空間について言えることがここに表示されます。</translation>
    </message>
    <message>
        <source>Signal: %1 · Length: %2 · Decay time: %3</source>
        <translation>信号：%1 · 長さ：%2 · 減衰時間：%3</translation>
    </message>
    <message>
        <source>Bands: %1</source>
        <translation>バンド：%1</translation>
    </message>
    <message>
        <source>%1: overall values</source>
        <translation>%1：全体の値</translation>
    </message>
    <message>
        <source>Value</source>
        <translation>値</translation>
    </message>
    <message>
        <source>Source</source>
        <translation>ソース</translation>
    </message>
    <message>
        <source>Sample rate (Hz)</source>
        <translation>サンプルレート（Hz）</translation>
    </message>
    <message>
        <source>Length (s)</source>
        <translation>長さ（s）</translation>
    </message>
    <message>
        <source>STI (reverberation only)</source>
        <translation>STI（残響のみ）</translation>
    </message>
    <message>
        <source>STIPA (reverberation only)</source>
        <translation>STIPA（残響のみ）</translation>
    </message>
    <message>
        <source>Direct-to-reverberant ratio (dB)</source>
        <translation>直接音と残響音の比（dB）</translation>
    </message>
    <message>
        <source>%1: %2</source>
        <translation>%1：%2</translation>
    </message>
    <message>
        <source>%1: values per band</source>
        <translation>%1：バンド別の値</translation>
    </message>
    <message>
        <source>%1: modulation transfer index per octave band (STI)</source>
        <translation>%1：オクターブバンド別の変調伝達指数（STI）</translation>
    </message>
    <message>
        <source>MTI</source>
        <translation>MTI</translation>
    </message>
    <message>
        <source>All mics: decay curves</source>
        <translation>全マイク：減衰曲線</translation>
    </message>
    <message>
        <source>All mics compared (all frequencies)</source>
        <translation>全マイクの比較（全周波数）</translation>
    </message>
    <message>
        <source>Values in parentheses: not reliable (too little decay above the background noise, or a decay that is not straight). Dynamic range: decay above the background noise. STI and STIPA from the impulse response: reverberation only, without background noise and level.</source>
        <translation>かっこ内の値：信頼できません（暗騒音より上の減衰が少なすぎるか、減衰が直線的でない）。ダイナミックレンジ：暗騒音より上の減衰幅。インパルス応答からの STI と STIPA：残響のみで、暗騒音とレベルは含みません。</translation>
    </message>
    <message>
        <source>EDT (s)</source>
        <translation>EDT（s）</translation>
    </message>
    <message>
        <source>T20 (s)</source>
        <translation>T20（s）</translation>
    </message>
    <message>
        <source>T30 (s)</source>
        <translation>T30（s）</translation>
    </message>
    <message>
        <source>C50 (dB)</source>
        <translation>C50（dB）</translation>
    </message>
    <message>
        <source>C80 (dB)</source>
        <translation>C80（dB）</translation>
    </message>
    <message>
        <source>D50 (%)</source>
        <translation>D50（%）</translation>
    </message>
    <message>
        <source>Dynamic range (dB)</source>
        <translation>ダイナミックレンジ（dB）</translation>
    </message>
    <message>
        <source>All frequencies</source>
        <translation>全周波数</translation>
    </message>
    <message>
        <source>All</source>
        <translation>全体</translation>
    </message>
    <message>
        <source>Average</source>
        <translation>平均</translation>
    </message>
    <message>
        <source>audio lost</source>
        <translation>音声欠落</translation>
    </message>
    <message>
        <source>Audio was lost during the measurement</source>
        <translation>測定中に音声が失われました</translation>
    </message>
    <message>
        <source>Audio</source>
        <translation>音声</translation>
    </message>
    <message>
        <source>Audio was lost during the measurement of a response marked &quot;lost during the measurement&quot;: all its values are in parentheses. Measure it again.</source>
        <translation>「測定中に欠落」と記された応答は測定中に音声が失われたため、その値はすべてかっこ内です。測り直してください。</translation>
    </message>
    <message>
        <source>Values per band: audio was lost, not reliable</source>
        <translation>バンド別の値：音声が失われたため信頼できません</translation>
    </message>
    <message>
        <source>%1 (audio lost)</source>
        <translation>%1（音声欠落）</translation>
    </message>
    <message>
        <source>lost during the measurement (dropouts: %1): no value is reliable</source>
        <translation>測定中に欠落（音切れ：%1）：どの値も信頼できません</translation>
    </message>
</context>
<context>
    <name>zv::app::LanguagePage</name>
    <message>
        <source>Welcome to Orvane</source>
        <translation>Orvane へようこそ</translation>
    </message>
    <message>
        <source>Language</source>
        <translation>言語</translation>
    </message>
    <message>
        <source>This wizard shows, step by step, how to get ready for a measurement: which cable goes where, how to check that the signals arrive, and how to calibrate the microphone.&lt;br&gt;&lt;br&gt;It is a guide: everything can also be set directly in &lt;b&gt;I/O setup&lt;/b&gt;, and changed there at any time. At the end you choose whether the connections shown here are used.&lt;br&gt;&lt;br&gt;First, choose the language. You can change it later in Settings.</source>
        <translation>このウィザードは、測定の準備を一歩ずつ案内します。どのケーブルをどこにつなぐか、信号が届いているかの確かめ方、マイクの校正のしかたです。&lt;br&gt;&lt;br&gt;これは案内です。すべて &lt;b&gt;I/O設定&lt;/b&gt; で直接設定でき、いつでもそこで変更できます。最後に、ここで示した接続を使うかどうかを選びます。&lt;br&gt;&lt;br&gt;まず言語を選んでください。あとで「設定」で変更できます。</translation>
    </message>
</context>
<context>
    <name>zv::app::LogGraph</name>
    <message>
        <source>Drawing the log…</source>
        <translation>ログを描画しています…</translation>
    </message>
</context>
<context>
    <name>zv::app::LongWork</name>
    <message>
        <source>Cancel</source>
        <translation>キャンセル</translation>
    </message>
    <message>
        <source>Stopping…</source>
        <translation>中止しています…</translation>
    </message>
</context>
<context>
    <name>zv::app::MainWindow</name>
    <message>
        <source>No input is set to &quot;Measurement mic&quot;.</source>
        <translation>「測定用マイク」に設定された入力がありません。</translation>
    </message>
    <message>
        <source>&amp;File</source>
        <translation>ファイル(&amp;F)</translation>
    </message>
    <message>
        <source>&amp;Open session…</source>
        <translation>セッションを開く(&amp;O)…</translation>
    </message>
    <message>
        <source>Opens saved measurement settings, screen arrangement and traces.</source>
        <translation>保存した測定設定、画面の配置、トレースを開きます。</translation>
    </message>
    <message>
        <source>&amp;Save session…</source>
        <translation>セッションを保存(&amp;S)…</translation>
    </message>
    <message>
        <source>Saves the measurement settings, the screen arrangement and the traces in one file, to continue later or on another computer.</source>
        <translation>測定設定、画面の配置、トレースを 1 つのファイルに保存します。後で、または別のコンピューターで続けられます。</translation>
    </message>
    <message>
        <source>Save the graphs as &amp;PNG…</source>
        <translation>グラフを PNG で保存(&amp;P)…</translation>
    </message>
    <message>
        <source>Saves the measurement area (tabs, settings and graphs) as a picture.</source>
        <translation>測定エリア（タブ、設定、グラフ）を画像として保存します。</translation>
    </message>
    <message>
        <source>Save a &amp;report as PDF…</source>
        <translation>レポートを PDF で保存(&amp;R)…</translation>
    </message>
    <message>
        <source>Saves a PDF with everything measured: the date, the audio interface, the microphones and their calibration, and for each measurement its settings, graphs and all values.</source>
        <translation>測定したすべてを PDF に保存します：日付、オーディオインターフェース、マイクとその校正、各測定の設定、グラフ、すべての値。</translation>
    </message>
    <message>
        <source>&amp;Quit</source>
        <translation>終了(&amp;Q)</translation>
    </message>
    <message>
        <source>&amp;Settings</source>
        <translation>設定(&amp;S)</translation>
    </message>
    <message>
        <source>&amp;I/O setup…</source>
        <translation>I/O設定(&amp;I)…</translation>
    </message>
    <message>
        <source>&amp;Measurement mic settings…</source>
        <translation>測定用マイクの設定(&amp;M)…</translation>
    </message>
    <message>
        <source>&amp;SPL calibration…</source>
        <translation>SPL 校正(&amp;S)…</translation>
    </message>
    <message>
        <source>&amp;Comparison and relative calibration…</source>
        <translation>比較と相対校正(&amp;C)…</translation>
    </message>
    <message>
        <source>&amp;Language</source>
        <translation>言語(&amp;L)</translation>
    </message>
    <message>
        <source>Set&amp;up wizard…</source>
        <translation>セットアップウィザード(&amp;U)…</translation>
    </message>
    <message>
        <source>&amp;Tools</source>
        <translation>ツール(&amp;T)</translation>
    </message>
    <message>
        <source>&amp;Timer…</source>
        <translation>タイマー(&amp;T)…</translation>
    </message>
    <message>
        <source>Captures a measurement at a set interval, or records a sound level log at set times.</source>
        <translation>決まった間隔で測定をキャプチャするか、決まった時刻に音圧レベルのログを記録します。</translation>
    </message>
    <message>
        <source>&amp;Web viewer…</source>
        <translation>Webビューアー(&amp;W)…</translation>
    </message>
    <message>
        <source>Shows the measurement in a browser on a phone, tablet or computer on the same network.</source>
        <translation>同じネットワークにあるスマートフォン、タブレット、コンピューターのブラウザーに測定を表示します。</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>ヘルプ(&amp;H)</translation>
    </message>
    <message>
        <source>&amp;User manual</source>
        <translation>ユーザーマニュアル(&amp;U)</translation>
    </message>
    <message>
        <source>&amp;About Orvane</source>
        <translation>Orvane について(&amp;A)</translation>
    </message>
    <message>
        <source>Inputs</source>
        <translation>入力</translation>
    </message>
    <message>
        <source>Spectrum</source>
        <translation>スペクトル</translation>
    </message>
    <message>
        <source>Transfer function</source>
        <translation>伝達関数</translation>
    </message>
    <message>
        <source>Sound level</source>
        <translation>音圧レベル</translation>
    </message>
    <message>
        <source>Impulse response</source>
        <translation>インパルス応答</translation>
    </message>
    <message>
        <source>Custom</source>
        <translation>カスタム</translation>
    </message>
    <message>
        <source>Choose by purpose…</source>
        <translation>目的から選ぶ…</translation>
    </message>
    <message>
        <source>Traces</source>
        <translation>トレース</translation>
    </message>
    <message>
        <source>＋  Capture</source>
        <translation>＋  キャプチャ</translation>
    </message>
    <message>
        <source>Keep the current result as a trace, to compare with later measurements.</source>
        <translation>今の結果をトレースとして残し、後の測定と比べられるようにします。</translation>
    </message>
    <message>
        <source>&amp;View</source>
        <translation>表示(&amp;V)</translation>
    </message>
    <message>
        <source>&amp;Full screen</source>
        <translation>全画面(&amp;F)</translation>
    </message>
    <message>
        <source>SPL meters in a separate window</source>
        <translation>SPL メーターを別のウィンドウに表示</translation>
    </message>
    <message>
        <source>Order of the graphs on this screen…</source>
        <translation>この画面のグラフの順序…</translation>
    </message>
    <message>
        <source>SPL calibration</source>
        <translation>SPL 校正</translation>
    </message>
    <message>
        <source>Start the measurement (▶ Measure) with at least one input set to &quot;Measurement mic&quot; first.</source>
        <translation>先に、少なくとも 1 つの入力を「測定用マイク」にして測定を開始（▶ 測定）してください。</translation>
    </message>
    <message numerus="yes">
        <source>Response and SPL calibrated over %n month(s) ago: calibrate again.</source>
        <translation>
            <numerusform>特性と SPL の校正から %n か月以上たちました。校正し直してください。</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Response calibrated over %n month(s) ago: calibrate again.</source>
        <translation>
            <numerusform>特性の校正から %n か月以上たちました。校正し直してください。</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>SPL calibrated over %n month(s) ago: calibrate again.</source>
        <translation>
            <numerusform>SPL の校正から %n か月以上たちました。校正し直してください。</numerusform>
        </translation>
    </message>
    <message>
        <source>Response not corrected</source>
        <translation>特性は補正なし</translation>
    </message>
    <message>
        <source>SPL not calibrated</source>
        <translation>SPL 未校正</translation>
    </message>
    <message>
        <source>Stopped: the measurement was stopped.</source>
        <translation>停止：測定を停止しました。</translation>
    </message>
    <message>
        <source>I/O setup…</source>
        <translation>I/O設定…</translation>
    </message>
    <message>
        <source>The audio interface could not be opened. Check that it is connected and not used by another program, or choose another one.</source>
        <translation>オーディオインターフェースを開けませんでした。接続されていて、ほかのプログラムが使っていないか確認するか、別のものを選んでください。</translation>
    </message>
    <message>
        <source>No audio interface was found. Connect one and check that its driver is installed.</source>
        <translation>オーディオインターフェースが見つかりません。接続して、ドライバーがインストールされているか確認してください。</translation>
    </message>
    <message>
        <source>The audio interface &quot;%1&quot; was not found. Connect it, or choose another one.</source>
        <translation>オーディオインターフェース「%1」が見つかりません。接続するか、別のものを選んでください。</translation>
    </message>
    <message>
        <source>The audio interface stopped working. It may have been disconnected.</source>
        <translation>オーディオインターフェースが動かなくなりました。接続が外れた可能性があります。</translation>
    </message>
    <message>
        <source>Measure again</source>
        <translation>もう一度測定</translation>
    </message>
    <message>
        <source>The input &quot;%1&quot; and the output &quot;%2&quot; are different devices. Choose the same device for both in I/O setup: two devices run on different word clocks, and the measurement would drift.</source>
        <translation>入力「%1」と出力「%2」は別のデバイスです。I/O設定で両方に同じデバイスを選んでください。2 つのデバイスは別々のワードクロックで動くため、測定がずれていきます。</translation>
    </message>
    <message>
        <source>%1 is clipping (too loud). Turn the input gain down on your audio interface.</source>
        <translation>%1 がクリップしています（大きすぎます）。オーディオインターフェースの入力ゲインを下げてください。</translation>
    </message>
    <message>
        <source>%1 is close to clipping (peaks above −3 dBFS). Turn the input gain down a little to keep some headroom.</source>
        <translation>%1 がクリップに近づいています（ピークが −3 dBFS を超えています）。余裕を残すため、入力ゲインを少し下げてください。</translation>
    </message>
    <message>
        <source>No sound from %1 (measurement mic). Check the cable, the input number, the input gain and phantom power (48V) if your microphone needs it.</source>
        <translation>%1（測定用マイク）から音が来ません。ケーブル、入力番号、入力ゲイン、そしてマイクに必要ならファンタム電源（48V）を確認してください。</translation>
    </message>
    <message>
        <source>%1 is too low while the generator plays (%2 dBFS). Turn the input gain up, or raise the output level. Aim for peaks between −20 and −6 dBFS.</source>
        <translation>ジェネレーターの再生中に %1 が低すぎます（%2 dBFS）。入力ゲインを上げるか、出力レベルを上げてください。ピークは −20〜−6 dBFS を目安にしてください。</translation>
    </message>
    <message>
        <source>%1: the measuring sound is only %2 dB above the background noise. Transfer functions and impulse responses will be inaccurate: raise the output level (20 dB or more above the noise is good).</source>
        <translation>%1：測定音が暗騒音より %2 dB しか大きくありません。伝達関数とインパルス応答が不正確になります。出力レベルを上げてください（騒音より 20 dB 以上大きければ良好です）。</translation>
    </message>
    <message>
        <source>The background noise of %1 changed suddenly. If you turned the input gain, the SPL calibration no longer holds: calibrate again.</source>
        <translation>%1 の暗騒音が急に変わりました。入力ゲインを回した場合、SPL 校正はもう合っていません。校正し直してください。</translation>
    </message>
    <message>
        <source>Audio dropouts happened. If this repeats, choose a larger buffer size in I/O setup.</source>
        <translation>音切れが起きました。繰り返す場合は、I/O設定で大きいバッファサイズを選んでください。</translation>
    </message>
    <message>
        <source>Display paused: the graphs and values stay as they are. The measurement goes on (Leq and sound level logs keep counting). Press ▶ Resume to see it live again.</source>
        <translation>表示を一時停止中：グラフと値はそのままです。測定は続いています（Leq と音圧レベルのログは数え続けます）。▶ 再開 を押すと、再びライブで表示します。</translation>
    </message>
    <message>
        <source>All inputs are set to &quot;Not used&quot;. Choose a use for an input in I/O setup.</source>
        <translation>すべての入力が「使わない」になっています。I/O設定で入力の用途を選んでください。</translation>
    </message>
    <message>
        <source>none</source>
        <translation>なし</translation>
    </message>
    <message>
        <source>Input: %1</source>
        <translation>入力：%1</translation>
    </message>
    <message>
        <source>Output: %1</source>
        <translation>出力：%1</translation>
    </message>
    <message>
        <source>%1 kHz</source>
        <translation>%1 kHz</translation>
    </message>
    <message>
        <source>buffer %1</source>
        <translation>バッファ %1</translation>
    </message>
    <message>
        <source>■  Stop</source>
        <translation>■  停止</translation>
    </message>
    <message>
        <source>Measurement is stopped.</source>
        <translation>測定は停止しています。</translation>
    </message>
    <message>
        <source>▶  Measure</source>
        <translation>▶  測定</translation>
    </message>
    <message>
        <source>The display is paused. Press to show the live measurement again.</source>
        <translation>表示は一時停止中です。押すと、再びライブの測定を表示します。</translation>
    </message>
    <message>
        <source>Freezes the graphs and values on the screen; the measurement goes on.</source>
        <translation>画面のグラフと値を止めます。測定は続きます。</translation>
    </message>
    <message>
        <source>Timer: %1</source>
        <translation>タイマー：%1</translation>
    </message>
    <message>
        <source>The timer is running. Click to see or stop it.</source>
        <translation>タイマーが動いています。クリックすると確認や停止ができます。</translation>
    </message>
    <message numerus="yes">
        <source>Web viewer: %n browser(s)</source>
        <translation>
            <numerusform>Webビューアー：ブラウザー %n 台</numerusform>
        </translation>
    </message>
    <message>
        <source>The web viewer is on. Click to see the code or turn it off.</source>
        <translation>Webビューアーがオンです。クリックするとコードの確認やオフができます。</translation>
    </message>
    <message>
        <source>Back to a normal window (F11 or Esc).</source>
        <translation>通常のウィンドウに戻します（F11 または Esc）。</translation>
    </message>
    <message>
        <source>Use the whole screen (F11).</source>
        <translation>画面全体を使います（F11）。</translation>
    </message>
    <message>
        <source>User manual</source>
        <translation>ユーザーマニュアル</translation>
    </message>
    <message>
        <source>The user manual was not found. Install Orvane again to restore it.</source>
        <translation>ユーザーマニュアルが見つかりません。Orvane をインストールし直すと元に戻ります。</translation>
    </message>
    <message>
        <source>Open session</source>
        <translation>セッションを開く</translation>
    </message>
    <message>
        <source>Orvane sessions (*.zvsession);;All files (*)</source>
        <translation>Orvane セッション (*.zvsession);;すべてのファイル (*)</translation>
    </message>
    <message>
        <source>The file could not be read: %1</source>
        <translation>ファイルを読み込めませんでした：%1</translation>
    </message>
    <message>
        <source>The measurement settings and the screen are replaced by those of the session, and its traces are added. The audio interface, the microphones and the calibrations stay as they are. The measurement starts again.

Open the session?</source>
        <translation>測定設定と画面がセッションのものに置き換わり、そのトレースが追加されます。オーディオインターフェース、マイク、校正はそのままです。測定はもう一度始まります。

セッションを開きますか？</translation>
    </message>
    <message numerus="yes">
        <source>%n trace(s) of the session could not be stored.</source>
        <translation>
            <numerusform>セッションのトレース %n 本を保存できませんでした。</numerusform>
        </translation>
    </message>
    <message>
        <source>Save session</source>
        <translation>セッションを保存</translation>
    </message>
    <message>
        <source>Orvane sessions (*.zvsession)</source>
        <translation>Orvane セッション (*.zvsession)</translation>
    </message>
    <message>
        <source>The file could not be saved: %1</source>
        <translation>ファイルを保存できませんでした：%1</translation>
    </message>
    <message>
        <source>Save the graphs as PNG</source>
        <translation>グラフを PNG で保存</translation>
    </message>
    <message>
        <source>PNG images (*.png)</source>
        <translation>PNG 画像 (*.png)</translation>
    </message>
    <message>
        <source>The measurement was stopped when the report was made; the results are the last ones.</source>
        <translation>レポート作成時、測定は停止していました。結果は最後のものです。</translation>
    </message>
    <message>
        <source>Audio interface: %1 (input) · %2 (output) · %3</source>
        <translation>オーディオインターフェース：%1（入力） · %2（出力） · %3</translation>
    </message>
    <message>
        <source>Sample rate: %1 Hz · Buffer: %2 samples</source>
        <translation>サンプルレート：%1 Hz · バッファ：%2 サンプル</translation>
    </message>
    <message>
        <source>%1: reference signal</source>
        <translation>%1：リファレンス信号</translation>
    </message>
    <message>
        <source>serial %1</source>
        <translation>シリアル %1</translation>
    </message>
    <message>
        <source>sensitivity %1 mV/Pa</source>
        <translation>感度 %1 mV/Pa</translation>
    </message>
    <message>
        <source>response: %1</source>
        <translation>特性：%1</translation>
    </message>
    <message>
        <source>response not corrected</source>
        <translation>特性は補正なし</translation>
    </message>
    <message>
        <source>no microphone registered</source>
        <translation>登録されたマイクなし</translation>
    </message>
    <message>
        <source>SPL: %1, %2 dB SPL at 0 dBFS (%3)</source>
        <translation>SPL：%1、0 dBFS で %2 dB SPL（%3）</translation>
    </message>
    <message>
        <source>%1: %2</source>
        <translation>%1：%2</translation>
    </message>
    <message>
        <source>Take a snapshot</source>
        <translation>スナップショットを撮る</translation>
    </message>
    <message>
        <source>Measured: %1</source>
        <translation>測定日時：%1</translation>
    </message>
    <message>
        <source>Software: Orvane %1</source>
        <translation>ソフトウェア：Orvane %1</translation>
    </message>
    <message>
        <source>There is no result to keep yet (press ▶ Measure first). Keep only the settings?</source>
        <translation>残せる結果がまだありません（先に ▶ 測定 を押してください）。設定だけを残しますか？</translation>
    </message>
    <message>
        <source>The snapshot could not be saved: %1</source>
        <translation>スナップショットを保存できませんでした：%1</translation>
    </message>
    <message>
        <source>The snapshot was kept, but not its report: %1</source>
        <translation>スナップショットは残しましたが、そのレポートは残せませんでした：%1</translation>
    </message>
    <message>
        <source>Snapshot kept: %1. Choose it under Snapshots to compare.</source>
        <translation>スナップショットを残しました：%1。比べるには スナップショット から選んでください。</translation>
    </message>
    <message>
        <source>Restore the settings of a snapshot</source>
        <translation>スナップショットの設定に戻す</translation>
    </message>
    <message>
        <source>The measurement settings and the screen are set back to those of &quot;%1&quot;. The audio interface, the microphones and the calibrations stay as they are. The measurement starts again; the comparison goes on.

Restore the settings?</source>
        <translation>測定設定と画面を「%1」のものに戻します。オーディオインターフェース、マイク、校正はそのままです。測定はもう一度始まり、比較は続きます。

設定を戻しますか？</translation>
    </message>
    <message>
        <source>Start the measurement (▶ Measure) first.</source>
        <translation>先に測定を開始（▶ 測定）してください。</translation>
    </message>
    <message>
        <source>The result could not be stored in the data folder: %1</source>
        <translation>結果をデータフォルダーに保存できませんでした：%1</translation>
    </message>
    <message numerus="yes">
        <source>%n trace(s) captured, but not all: %1</source>
        <translation>
            <numerusform>%n 件のトレースをキャプチャしましたが、すべてではありません：%1</numerusform>
        </translation>
    </message>
    <message>
        <source>There is no result to capture yet. Start the measurement and the signal generator first.</source>
        <translation>キャプチャできる結果がまだありません。先に測定とシグナルジェネレーターを開始してください。</translation>
    </message>
    <message numerus="yes">
        <source>%n trace(s) captured.</source>
        <translation>
            <numerusform>%n 件のトレースをキャプチャしました。</numerusform>
        </translation>
    </message>
    <message>
        <source>The sound level log is recording.</source>
        <translation>音圧レベルのログを記録しています。</translation>
    </message>
    <message>
        <source>No sound level log is recording.</source>
        <translation>記録中の音圧レベルのログはありません。</translation>
    </message>
    <message>
        <source>Stopped: %1</source>
        <translation>停止：%1</translation>
    </message>
    <message>
        <source>The sound level log was stopped and saved.</source>
        <translation>音圧レベルのログを停止し、保存しました。</translation>
    </message>
    <message>
        <source>The timer is not running.</source>
        <translation>タイマーは動作していません。</translation>
    </message>
    <message>
        <source>This timer (%1) can only be started in Orvane.</source>
        <translation>このタイマー（%1）は Orvane 本体でのみ開始できます。</translation>
    </message>
    <message>
        <source>Unknown request.</source>
        <translation>不明な要求です。</translation>
    </message>
    <message>
        <source>No input is in use. Choose a use for an input in I/O setup.</source>
        <translation>使用中の入力がありません。I/O設定で入力の用途を選んでください。</translation>
    </message>
    <message>
        <source>The transfer function needs an input set to &quot;Reference signal&quot; and one set to &quot;Measurement mic&quot; (I/O setup).</source>
        <translation>伝達関数には「リファレンス信号」の入力と「測定用マイク」の入力が必要です（I/O設定）。</translation>
    </message>
    <message>
        <source>No output: choose an output device in I/O setup.</source>
        <translation>出力がありません。I/O設定で出力デバイスを選んでください。</translation>
    </message>
    <message numerus="yes">
        <source>The impulse response will be measured %n time(s). Each time, the sweep (or noise) is played at the output level of the signal generator, on its outputs:

%1

Check the level and that nobody is near the loudspeakers with ear protection off. Start?</source>
        <translation>
            <numerusform>インパルス応答を %n 回測定します。毎回、スイープ（またはノイズ）がシグナルジェネレーターの出力レベルで、次の出力から出ます：

%1

レベルと、耳の保護なしでスピーカーの近くに人がいないことを確かめてください。開始しますか？</numerusform>
        </translation>
    </message>
    <message>
        <source>Timer</source>
        <translation>タイマー</translation>
    </message>
    <message>
        <source>Spectrum, timer capture %1</source>
        <translation>スペクトル、タイマーのキャプチャ %1</translation>
    </message>
    <message>
        <source>Timer %1</source>
        <translation>タイマー %1</translation>
    </message>
    <message>
        <source>There was no result to capture: is the signal generator on?</source>
        <translation>キャプチャする結果がありませんでした。シグナルジェネレーターは動いていますか？</translation>
    </message>
    <message>
        <source>There was no spectrum to save yet.</source>
        <translation>保存できるスペクトルがまだありませんでした。</translation>
    </message>
    <message>
        <source>Sound level log</source>
        <translation>音圧レベルのログ</translation>
    </message>
    <message>
        <source>Measurement report</source>
        <translation>測定レポート</translation>
    </message>
    <message>
        <source>Date: %1</source>
        <translation>日時：%1</translation>
    </message>
    <message>
        <source>The report of the snapshot &quot;%1&quot; could not be read: %2</source>
        <translation>スナップショット「%1」のレポートを読み込めませんでした：%2</translation>
    </message>
    <message>
        <source>Snapshot: %1</source>
        <translation>スナップショット：%1</translation>
    </message>
    <message>
        <source>Comparison of the places</source>
        <translation>場所の比較</translation>
    </message>
    <message>
        <source>The parts above side by side. The levels are unweighted (spectrum) or relative to the reference (transfer function).</source>
        <translation>上の各部を並べて比べます。レベルは重み付けなし（スペクトル）、または基準信号に対する値（伝達関数）です。</translation>
    </message>
    <message>
        <source>Impulse response (current results)</source>
        <translation>インパルス応答（現在の結果）</translation>
    </message>
    <message>
        <source>Save a report as PDF</source>
        <translation>レポートを PDF で保存</translation>
    </message>
    <message>
        <source>Snapshots in the report: the spectrum, transfer function and sound level of each (choose several to report several places, for example one snapshot per seat). Take a snapshot first to report the results of now.</source>
        <translation>レポートに入れるスナップショット：それぞれのスペクトル、伝達関数、音圧レベルが入ります（いくつかの場所をレポートするには複数選びます。たとえば座席ごとに 1 つのスナップショット）。今の結果をレポートするには、先にスナップショットを撮ってください。</translation>
    </message>
    <message>
        <source>No report kept (taken by an earlier version)</source>
        <translation>レポートは保存されていません（以前のバージョンで撮影）</translation>
    </message>
    <message>
        <source>Snapshot: %1 (%2)</source>
        <translation>スナップショット：%1（%2）</translation>
    </message>
    <message>
        <source>No snapshots yet.</source>
        <translation>スナップショットはまだありません。</translation>
    </message>
    <message>
        <source>Measurements in the report (all results, settings and graphs of each):</source>
        <translation>レポートに入れる測定（それぞれの結果、設定、グラフをすべて含みます）：</translation>
    </message>
    <message>
        <source>%1 (no result)</source>
        <translation>%1（結果なし）</translation>
    </message>
    <message>
        <source>%1 (the current result)</source>
        <translation>%1（現在の結果）</translation>
    </message>
    <message>
        <source>Save…</source>
        <translation>保存…</translation>
    </message>
    <message>
        <source>PDF files (*.pdf)</source>
        <translation>PDF ファイル (*.pdf)</translation>
    </message>
    <message>
        <source>One more step</source>
        <translation>あと一歩</translation>
    </message>
    <message>
        <source>Open I/O setup…</source>
        <translation>I/O設定を開く…</translation>
    </message>
    <message>
        <source>Later</source>
        <translation>あとで</translation>
    </message>
    <message>
        <source>No input is set to &quot;Measurement mic&quot;. Set the input of your microphone in I/O setup.</source>
        <translation>「測定用マイク」に設定された入力がありません。I/O設定で、マイクをつないだ入力を設定してください。</translation>
    </message>
    <message>
        <source>This measurement compares the microphone with the signal sent to the loudspeaker: connect an output of the interface back to an input (or use the loopback of the interface) and set that input to &quot;Reference signal&quot; in I/O setup.</source>
        <translation>この測定では、マイクの音とスピーカーに送る信号を比べます。インターフェースの出力の1つを入力の1つに戻し（またはインターフェースのループバックを使い）、I/O設定でその入力を「リファレンス信号」にしてください。</translation>
    </message>
    <message>
        <source>The audio stopped while the sound level log %1 was recording; that log was saved. Continue logging in a new log that names it?</source>
        <translation>音圧レベルのログ %1 の記録中にオーディオが止まりました。そのログは保存しました。そのログの続きとして、新しいログで記録を続けますか？</translation>
    </message>
    <message>
        <source>%1
The log is kept only until this window closes. Save it elsewhere first?</source>
        <translation>%1
このログはこのウィンドウを閉じるまでしか保持されません。先に別の場所へ保存しますか？</translation>
    </message>
    <message>
        <source>Input audio was lost since the start: %1 ms (blocks lost: %2) did not fit the input buffer because the analysis fell behind. Results that span that time miss this audio.</source>
        <translation>測定開始から入力音声が失われました：%1 ms（失われたブロック：%2）が入力バッファに入りきりませんでした。解析が追いつかなかったためです。この時間にまたがる結果には、この音声が含まれていません。</translation>
    </message>
    <message>
        <source>The JACK server does not answer. Restart JACK, then measure again.</source>
        <translation>JACK サーバーが応答しません。JACK を再起動してから、もう一度測定してください。</translation>
    </message>
    <message>
        <source>The audio system does not answer. Restart the audio interface or its driver, then measure again.</source>
        <translation>オーディオシステムが応答しません。オーディオインターフェースまたはそのドライバーを再起動してから、もう一度測定してください。</translation>
    </message>
    <message>
        <source>Audio dropouts happened (blocks the audio interface flagged since the start: %1). If this repeats, choose a larger buffer size in I/O setup.</source>
        <translation>音切れが起きました（測定開始からオーディオインターフェースが欠落を示したブロック：%1）。繰り返す場合は、I/O設定で大きいバッファサイズを選んでください。</translation>
    </message>
    <message>
        <source>Input audio lost since the start: %1 ms (blocks: %2). Results that span that time miss it.</source>
        <translation>測定開始から失われた入力音声：%1 ms（ブロック：%2）。この時間にまたがる結果には、この音声が含まれていません。</translation>
    </message>
    <message>
        <source>Blocks the audio interface flagged as dropouts since the start: %1.</source>
        <translation>測定開始からオーディオインターフェースが音切れを示したブロック：%1。</translation>
    </message>
    <message>
        <source>The picture could not be encoded as PNG.</source>
        <translation>画像を PNG に変換できませんでした。</translation>
    </message>
    <message>
        <source>%1 (live result only: take a snapshot to report it)</source>
        <translation>%1（ライブの結果のみ：レポートするにはスナップショットを撮ってください）</translation>
    </message>
    <message>
        <source>None of the ticked measurements is in the ticked snapshots. Tick a measurement that a ticked snapshot holds, then save the report again.</source>
        <translation>チェックした測定は、チェックしたスナップショットのどれにも含まれていません。チェックしたスナップショットが持つ測定にチェックを入れてから、もう一度レポートを保存してください。</translation>
    </message>
    <message>
        <source>No snapshot is ticked. Tick one in the list, or take a snapshot of the live results (%1), then save the report again.</source>
        <translation>スナップショットにチェックが入っていません。一覧の 1 つにチェックを入れるか、ライブの結果のスナップショットを撮って（%1）から、もう一度レポートを保存してください。</translation>
    </message>
    <message>
        <source>The report is made from snapshots, and there is none yet. Take a snapshot of the live results (%1), then save the report again.</source>
        <translation>レポートはスナップショットから作られますが、まだスナップショットがありません。ライブの結果のスナップショットを撮って（%1）から、もう一度レポートを保存してください。</translation>
    </message>
    <message>
        <source>There is no result to report yet. Start the measurement (▶ Measure), take a snapshot (%1), then save the report again.</source>
        <translation>レポートできる結果はまだありません。測定を開始し（▶ 測定）、スナップショットを撮って（%1）から、もう一度レポートを保存してください。</translation>
    </message>
    <message>
        <source>Sample rate: %1 Hz · Buffer: %2 samples (set: %3)</source>
        <translation>サンプルレート：%1 Hz · バッファ：%2 サンプル（設定：%3）</translation>
    </message>
    <message>
        <source>Writing the report…</source>
        <translation>レポートを作成しています…</translation>
    </message>
    <message>
        <source>Reading the session…</source>
        <translation>セッションを読み込んでいます…</translation>
    </message>
    <message>
        <source>Opening the session…</source>
        <translation>セッションを開いています…</translation>
    </message>
    <message>
        <source>Saving the session…</source>
        <translation>セッションを保存しています…</translation>
    </message>
</context>
<context>
    <name>zv::app::MicCompareDialog</name>
    <message>
        <source>Comparison and relative calibration</source>
        <translation>比較と相対校正</translation>
    </message>
    <message>
        <source>Put the loudspeaker about 1–2 m from the microphones, away from walls, and play pink noise (signal generator) with the reference signal connected (transfer function). Point both microphones the same way at the same place. Measure each several times, moving the microphones out and back in between; the result is their average.</source>
        <translation>スピーカーをマイクから 1～2 m 離し、壁から離して置き、リファレンス信号をつないだ状態（伝達関数）でピンクノイズ（シグナルジェネレーター）を流します。2 本のマイクを同じ位置で同じ向きにします。各マイクを何回か測定し、その間にマイクを外して付け直します。結果はその平均です。</translation>
    </message>
    <message>
        <source>Method</source>
        <translation>方式</translation>
    </message>
    <message>
        <source>Reference mic</source>
        <translation>基準マイク</translation>
    </message>
    <message>
        <source>Mic to calibrate</source>
        <translation>校正するマイク</translation>
    </message>
    <message>
        <source>Arrangement</source>
        <translation>配置</translation>
    </message>
    <message>
        <source>Time window</source>
        <translation>時間窓</translation>
    </message>
    <message>
        <source>Comparison (calibrated reference mic)</source>
        <translation>比較（校正済みの基準マイク）</translation>
    </message>
    <message>
        <source>Relative (match to one of my mics)</source>
        <translation>相対（手持ちのマイクに合わせる）</translation>
    </message>
    <message>
        <source>One after the other, same input</source>
        <translation>順番に、同じ入力</translation>
    </message>
    <message>
        <source>Side by side, two inputs</source>
        <translation>並べて、2 つの入力</translation>
    </message>
    <message>
        <source>None</source>
        <translation>なし</translation>
    </message>
    <message>
        <source>%1 ms</source>
        <translation>%1 ms</translation>
    </message>
    <message>
        <source>Measure the reference mic</source>
        <translation>基準マイクを測定</translation>
    </message>
    <message>
        <source>Measure the mic to calibrate</source>
        <translation>校正するマイクを測定</translation>
    </message>
    <message>
        <source>Measure both</source>
        <translation>両方を測定</translation>
    </message>
    <message>
        <source>Start again</source>
        <translation>やり直す</translation>
    </message>
    <message>
        <source>Save to the mic to calibrate</source>
        <translation>校正するマイクに保存</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>閉じる</translation>
    </message>
    <message>
        <source>Response of the mic to calibrate (dB, 0 dB at 1 kHz)</source>
        <translation>校正するマイクの特性（dB、1 kHz で 0 dB）</translation>
    </message>
    <message>
        <source>Input of the reference</source>
        <translation>基準マイクの入力</translation>
    </message>
    <message>
        <source>Input</source>
        <translation>入力</translation>
    </message>
    <message>
        <source>Input of the mic to calibrate</source>
        <translation>校正するマイクの入力</translation>
    </message>
    <message>
        <source>Set at least one input to &quot;Measurement mic&quot; and one to &quot;Reference signal&quot; (I/O setup), and press ▶ Measure.</source>
        <translation>入力の 1 つ以上を「測定用マイク」に、1 つを「リファレンス信号」にして（I/O設定）、▶ 測定 を押してください。</translation>
    </message>
    <message>
        <source>No reference mic: a comparison needs a microphone with a maker&apos;s calibration file (Measurement mic settings). For two of your own microphones, choose &quot;Relative&quot;.</source>
        <translation>基準マイクがありません：比較には、メーカーの校正ファイルを持つマイクが必要です（測定用マイクの設定）。手持ちの 2 本のマイクどうしなら「相対」を選んでください。</translation>
    </message>
    <message>
        <source>Choose two different microphones.</source>
        <translation>別々のマイクを選んでください。</translation>
    </message>
    <message>
        <source>Choose two different inputs.</source>
        <translation>別々の入力を選んでください。</translation>
    </message>
    <message>
        <source>Measured: reference %1 time(s), mic to calibrate %2 time(s).</source>
        <translation>測定済み：基準マイク %1 回、校正するマイク %2 回。</translation>
    </message>
    <message>
        <source>The transfer function is not running. Set one input to &quot;Reference signal&quot; (I/O setup), press ▶ Measure and play pink noise.</source>
        <translation>伝達関数が動いていません。入力の 1 つを「リファレンス信号」にし（I/O設定）、▶ 測定 を押してピンクノイズを流してください。</translation>
    </message>
    <message>
        <source>Measuring… keep quiet and do not move the microphones.</source>
        <translation>測定中… 静かにして、マイクを動かさないでください。</translation>
    </message>
    <message>
        <source>No signal from the input. Check that the generator plays pink noise and the input is set to &quot;Measurement mic&quot;.</source>
        <translation>入力から信号がありません。シグナルジェネレーターがピンクノイズを出していること、入力が「測定用マイク」になっていることを確かめてください。</translation>
    </message>
    <message>
        <source>Measuring… %1 s</source>
        <translation>測定中… %1 秒</translation>
    </message>
    <message>
        <source>The measurements differ by up to %1 dB (faint lines). Put the microphones at exactly the same place and angle, and measure again.</source>
        <translation>測定どうしの差が最大 %1 dB あります（薄い線）。マイクをまったく同じ位置と角度に置いて、測定し直してください。</translation>
    </message>
    <message>
        <source>The coherence was low at some frequencies: play the pink noise louder or make the room quieter.</source>
        <translation>一部の周波数でコヒーレンスが低くなりました。ピンクノイズを大きくするか、部屋を静かにしてください。</translation>
    </message>
    <message>
        <source>Measure each microphone at least 3 times for a dependable result.</source>
        <translation>信頼できる結果のために、各マイクを少なくとも 3 回測定してください。</translation>
    </message>
    <message>
        <source>Below about %1 Hz the time window cannot separate the room: the result there includes the room and is less exact.</source>
        <translation>約 %1 Hz より下では時間窓で部屋の影響を分けられません。その範囲の結果は部屋の影響を含み、精度が下がります。</translation>
    </message>
    <message>
        <source>&quot;%1&quot; has a response from the maker&apos;s calibration file. Replace it with this result?</source>
        <translation>「%1」にはメーカーの校正ファイルの特性があります。この結果で置き換えますか？</translation>
    </message>
    <message>
        <source>Compared with %1</source>
        <translation>%1 との比較</translation>
    </message>
    <message>
        <source>Matched to %1</source>
        <translation>%1 に合わせた</translation>
    </message>
    <message>
        <source>The microphone could not be saved: %1</source>
        <translation>マイクを保存できませんでした：%1</translation>
    </message>
    <message>
        <source>The response of &quot;%1&quot; was saved. It is used for every input this microphone is assigned to.</source>
        <translation>「%1」の特性を保存しました。このマイクを割り当てたすべての入力で使われます。</translation>
    </message>
</context>
<context>
    <name>zv::app::MicDialog</name>
    <message>
        <source>Measurement mic settings</source>
        <translation>測定用マイクの設定</translation>
    </message>
    <message>
        <source>Microphones</source>
        <translation>マイク</translation>
    </message>
    <message>
        <source>＋  New microphone</source>
        <translation>＋  新しいマイク</translation>
    </message>
    <message>
        <source>Import…</source>
        <translation>インポート…</translation>
    </message>
    <message>
        <source>Export…</source>
        <translation>エクスポート…</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>削除</translation>
    </message>
    <message>
        <source>Microphone</source>
        <translation>マイク</translation>
    </message>
    <message>
        <source>Maker</source>
        <translation>メーカー</translation>
    </message>
    <message>
        <source>Model</source>
        <translation>型番</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>名前</translation>
    </message>
    <message>
        <source>Serial number</source>
        <translation>シリアル番号</translation>
    </message>
    <message>
        <source>Specifications (from the data sheet)</source>
        <translation>仕様（データシートから）</translation>
    </message>
    <message>
        <source>none</source>
        <translation>なし</translation>
    </message>
    <message>
        <source>dBV/Pa</source>
        <translation>dBV/Pa</translation>
    </message>
    <message>
        <source>mV/Pa</source>
        <translation>mV/Pa</translation>
    </message>
    <message>
        <source>Type</source>
        <translation>種類</translation>
    </message>
    <message>
        <source>Polar pattern</source>
        <translation>指向性</translation>
    </message>
    <message>
        <source>Frequency range</source>
        <translation>周波数範囲</translation>
    </message>
    <message>
        <source>Hz</source>
        <translation>Hz</translation>
    </message>
    <message>
        <source>Tolerance</source>
        <translation>許容差</translation>
    </message>
    <message>
        <source>dB</source>
        <translation>dB</translation>
    </message>
    <message>
        <source>Sensitivity</source>
        <translation>感度</translation>
    </message>
    <message>
        <source>Rise in the highs</source>
        <translation>高域の持ち上がり</translation>
    </message>
    <message>
        <source>Make the response from these specifications</source>
        <translation>この仕様から特性を作成</translation>
    </message>
    <message>
        <source>Frequency response</source>
        <translation>周波数特性</translation>
    </message>
    <message>
        <source>Read calibration file…</source>
        <translation>校正ファイルを読み込む…</translation>
    </message>
    <message>
        <source>Trace the data sheet graph / edit…</source>
        <translation>データシートのグラフをトレース／編集…</translation>
    </message>
    <message>
        <source>No date</source>
        <translation>日付なし</translation>
    </message>
    <message>
        <source>e.g. the calibration file or data sheet</source>
        <translation>例：校正ファイルやデータシート</translation>
    </message>
    <message>
        <source>How it was made</source>
        <translation>作成方法</translation>
    </message>
    <message>
        <source>Date</source>
        <translation>日付</translation>
    </message>
    <message>
        <source>Source</source>
        <translation>出典</translation>
    </message>
    <message>
        <source>No microphones yet. Press &quot;＋ New microphone&quot; to register one, or &quot;Import…&quot; to read a microphone file.</source>
        <translation>まだマイクがありません。「＋ 新しいマイク」で登録するか、「インポート…」でマイクファイルを読み込んでください。</translation>
    </message>
    <message>
        <source>Suggest calibrating again</source>
        <translation>再校正の案内</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>閉じる</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>保存</translation>
    </message>
    <message>
        <source>Not known</source>
        <translation>不明</translation>
    </message>
    <message>
        <source>Measurement microphone</source>
        <translation>測定用マイク</translation>
    </message>
    <message>
        <source>Condenser</source>
        <translation>コンデンサー</translation>
    </message>
    <message>
        <source>Electret condenser</source>
        <translation>エレクトレットコンデンサー</translation>
    </message>
    <message>
        <source>Dynamic</source>
        <translation>ダイナミック</translation>
    </message>
    <message>
        <source>Other</source>
        <translation>その他</translation>
    </message>
    <message>
        <source>Omnidirectional</source>
        <translation>無指向性</translation>
    </message>
    <message>
        <source>Cardioid</source>
        <translation>単一指向性（カーディオイド）</translation>
    </message>
    <message>
        <source>Supercardioid</source>
        <translation>スーパーカーディオイド</translation>
    </message>
    <message>
        <source>Hypercardioid</source>
        <translation>ハイパーカーディオイド</translation>
    </message>
    <message>
        <source>Figure-8</source>
        <translation>双指向性</translation>
    </message>
    <message>
        <source>Never</source>
        <translation>しない</translation>
    </message>
    <message>
        <source>After 6 months</source>
        <translation>6 か月後</translation>
    </message>
    <message>
        <source>After 1 year</source>
        <translation>1 年後</translation>
    </message>
    <message>
        <source>After 2 years</source>
        <translation>2 年後</translation>
    </message>
    <message>
        <source>(no name)</source>
        <translation>（名前なし）</translation>
    </message>
    <message>
        <source>(new)</source>
        <translation>（新規）</translation>
    </message>
    <message>
        <source>Save the changes to &quot;%1&quot;?</source>
        <translation>「%1」の変更を保存しますか？</translation>
    </message>
    <message>
        <source>Enter the maker and model, or a name.</source>
        <translation>メーカーと型番、または名前を入力してください。</translation>
    </message>
    <message>
        <source>The microphone could not be saved: %1</source>
        <translation>マイクを保存できませんでした：%1</translation>
    </message>
    <message>
        <source>No response yet: measurements with this microphone are not corrected. Read a calibration file, trace the data sheet graph, or make it from the specifications.</source>
        <translation>まだ特性がありません。このマイクでの測定は補正されません。校正ファイルを読み込むか、データシートのグラフをトレースするか、仕様から作成してください。</translation>
    </message>
    <message>
        <source>None</source>
        <translation>なし</translation>
    </message>
    <message>
        <source>Column %1</source>
        <translation>%1 列目</translation>
    </message>
    <message>
        <source>Calibration file</source>
        <translation>校正ファイル</translation>
    </message>
    <message>
        <source>Frequency</source>
        <translation>周波数</translation>
    </message>
    <message>
        <source>Response (dB)</source>
        <translation>特性（dB）</translation>
    </message>
    <message>
        <source>Phase</source>
        <translation>位相</translation>
    </message>
    <message>
        <source>Values are corrections to add (reverse the sign)</source>
        <translation>値は加える補正値（符号を反転）</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>キャンセル</translation>
    </message>
    <message>
        <source>Use this file</source>
        <translation>このファイルを使う</translation>
    </message>
    <message>
        <source>%1: %2 points from %3 Hz to %4 Hz.</source>
        <translation>%1：%3 Hz から %4 Hz まで %2 点。</translation>
    </message>
    <message>
        <source>Sensitivity in the file: %1 mV/Pa.</source>
        <translation>ファイルの感度：%1 mV/Pa。</translation>
    </message>
    <message>
        <source>Check that the curve looks like the microphone&apos;s response (usually flat in the middle, falling at the ends).</source>
        <translation>曲線がマイクの特性らしく見えるか確かめてください（ふつうは中域が平らで、両端で下がります）。</translation>
    </message>
    <message>
        <source>Read calibration file</source>
        <translation>校正ファイルの読み込み</translation>
    </message>
    <message>
        <source>Calibration files (*.txt *.cal *.frd *.csv *.mic);;All files (*)</source>
        <translation>校正ファイル (*.txt *.cal *.frd *.csv *.mic);;すべてのファイル (*)</translation>
    </message>
    <message>
        <source>Export microphone</source>
        <translation>マイクのエクスポート</translation>
    </message>
    <message>
        <source>Orvane microphone (*.zvmic)</source>
        <translation>Orvane マイク (*.zvmic)</translation>
    </message>
    <message>
        <source>The file could not be written: %1</source>
        <translation>ファイルを書き込めませんでした：%1</translation>
    </message>
    <message>
        <source>Import microphone</source>
        <translation>マイクのインポート</translation>
    </message>
    <message>
        <source>The file could not be read: %1</source>
        <translation>ファイルを読み込めませんでした：%1</translation>
    </message>
    <message>
        <source>Delete the microphone &quot;%1&quot;?</source>
        <translation>マイク「%1」を削除しますか？</translation>
    </message>
    <message numerus="yes">
        <source>It is used on %n input(s). It is taken off those inputs, and their sound pressure calibration made with it is removed too.</source>
        <translation>
            <numerusform>%n 個の入力で使われています。それらの入力から外され、このマイクで行った音圧校正も削除されます。</numerusform>
        </translation>
    </message>
    <message>
        <source>The microphone could not be deleted: %1</source>
        <translation>マイクを削除できませんでした：%1</translation>
    </message>
    <message>
        <source>Enter the frequency range from the data sheet first (for example 50 – 15000 Hz).</source>
        <translation>先にデータシートの周波数範囲を入力してください（例：50 – 15000 Hz）。</translation>
    </message>
    <message>
        <source>Replace the present response with one made from the specifications?</source>
        <translation>今の特性を、仕様から作った特性で置き換えますか？</translation>
    </message>
    <message>
        <source>Specifications</source>
        <translation>仕様</translation>
    </message>
</context>
<context>
    <name>zv::app::MicLibrary</name>
    <message>
        <source>The file is too large to be a microphone file.</source>
        <translation>マイクのファイルとしては大きすぎます。</translation>
    </message>
    <message>
        <source>The file holds no microphone: its content is not a JSON object.</source>
        <translation>このファイルにはマイクが含まれていません。内容が JSON オブジェクトではありません。</translation>
    </message>
</context>
<context>
    <name>zv::app::MicProfile</name>
    <message>
        <source>No correction</source>
        <translation>補正なし</translation>
    </message>
    <message>
        <source>Maker calibration</source>
        <translation>メーカー校正</translation>
    </message>
    <message>
        <source>Comparison calibration</source>
        <translation>比較校正</translation>
    </message>
    <message>
        <source>Relative calibration</source>
        <translation>相対校正</translation>
    </message>
    <message>
        <source>Typical response (guide)</source>
        <translation>代表的な特性（目安）</translation>
    </message>
    <message>
        <source>Traced from the data sheet (guide)</source>
        <translation>データシートからトレース（目安）</translation>
    </message>
    <message>
        <source>From the specifications (rough)</source>
        <translation>仕様から（概算）</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not a text.</source>
        <translation>「%1」が文字列ではありません。</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not a finite number.</source>
        <translation>「%1」が有限の数値ではありません。</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not an object.</source>
        <translation>「%1」がオブジェクトではありません。</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not a list of numbers.</source>
        <translation>「%1」が数値の並びではありません。</translation>
    </message>
    <message>
        <source>&quot;%1&quot; holds %2 values; at most %3 are allowed.</source>
        <translation>「%1」に値が %2 個あります。使えるのは最大 %3 個です。</translation>
    </message>
    <message>
        <source>Value %1 of &quot;%2&quot; is not a finite number.</source>
        <translation>「%2」の %1 番目の値が有限の数値ではありません。</translation>
    </message>
    <message>
        <source>The file was written by a newer version of Orvane (file version %1) and cannot be read here.</source>
        <translation>このファイルは新しいバージョンの Orvane で作成されたもの（ファイルのバージョン %1）のため、読み込めません。</translation>
    </message>
    <message>
        <source>The file is too large for a calibration file (more than %1 MB).</source>
        <translation>ファイルが大きすぎるため、校正ファイルとして読み込めません（%1 MB を超えています）。</translation>
    </message>
    <message>
        <source>No lines with numbers (frequency and dB) were found in the file.</source>
        <translation>ファイルに数値（周波数と dB）の行が見つかりませんでした。</translation>
    </message>
    <message>
        <source>%1 to %2</source>
        <translation>%1〜%2</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is %2, outside %3.</source>
        <translation>「%1」が %2 で、範囲 %3 の外です。</translation>
    </message>
    <message>
        <source>Value %1 of &quot;%2&quot; is %3, outside %4.</source>
        <translation>「%2」の %1 番目の値が %3 で、範囲 %4 の外です。</translation>
    </message>
</context>
<context>
    <name>zv::app::NeedsPage</name>
    <message>
        <source>What you need</source>
        <translation>必要なもの</translation>
    </message>
    <message>
        <source>Equipment</source>
        <translation>機材</translation>
    </message>
    <message>
        <source>&lt;b&gt;1. An audio interface&lt;/b&gt; with at least two inputs and two outputs, connected to this computer by USB (install its driver first, if the maker offers one).&lt;br&gt;&lt;br&gt;&lt;b&gt;2. A measurement microphone&lt;/b&gt; (an omnidirectional microphone made for measuring) and a microphone cable (XLR). Most measurement microphones need &lt;b&gt;phantom power (+48V)&lt;/b&gt; from the interface.&lt;br&gt;&lt;br&gt;&lt;b&gt;3. A short cable for the reference&lt;/b&gt;: from an output of the interface back to one of its inputs (for example TRS–TRS or XLR). It lets Orvane compare what it sends with what the microphone hears.&lt;br&gt;&lt;br&gt;&lt;b&gt;4. A cable to the sound system&lt;/b&gt;: from another output of the interface to the mixer (a line input) or to the loudspeaker&apos;s amplifier.&lt;br&gt;&lt;br&gt;Only want to read levels (spectrum, sound level)? Then 1 and 2 are enough.</source>
        <translation>&lt;b&gt;1. オーディオインターフェース&lt;/b&gt;：入力と出力がそれぞれ2つ以上あり、USB でこのコンピューターにつながるもの（メーカーがドライバーを提供していれば、先にインストールしてください）。&lt;br&gt;&lt;br&gt;&lt;b&gt;2. 測定用マイク&lt;/b&gt;（測定用に作られた無指向性マイク）とマイクケーブル（XLR）。ほとんどの測定用マイクは、インターフェースからの &lt;b&gt;ファンタム電源（+48V）&lt;/b&gt; が必要です。&lt;br&gt;&lt;br&gt;&lt;b&gt;3. リファレンス用の短いケーブル&lt;/b&gt;：インターフェースの出力から、その入力の1つへ戻すもの（例：TRS–TRS や XLR）。Orvane が送った信号とマイクが聞いた音を比べるために使います。&lt;br&gt;&lt;br&gt;&lt;b&gt;4. 音響システムへのケーブル&lt;/b&gt;：インターフェースの別の出力から、ミキサー（ライン入力）またはスピーカーのアンプへ。&lt;br&gt;&lt;br&gt;レベル（スペクトル、音圧レベル）を見るだけなら、1 と 2 で足ります。</translation>
    </message>
</context>
<context>
    <name>zv::app::PurposeDialog</name>
    <message>
        <source>What do you want to measure?</source>
        <translation>何を測定しますか？</translation>
    </message>
    <message>
        <source>Choose a purpose: the measurement and its settings are prepared for it. The signal generator is not started; you start it when you are ready.</source>
        <translation>目的を選んでください：その目的に合わせて測定と設定を準備します。シグナルジェネレーターは始まりません。準備ができたらご自身で開始してください。</translation>
    </message>
    <message>
        <source>Frequency response of a loudspeaker</source>
        <translation>スピーカーの周波数特性</translation>
    </message>
    <message>
        <source>Transfer function with pink noise. Needs one input set to &quot;Reference signal&quot; (the generator output connected back to an input). Then: start the signal generator.</source>
        <translation>ピンクノイズによる伝達関数。「リファレンス信号」に設定した入力が 1 つ必要です（ジェネレーターの出力を入力に戻して接続）。次に：シグナルジェネレーターを開始します。</translation>
    </message>
    <message>
        <source>Align two sounds (delay)</source>
        <translation>2 つの音をそろえる（ディレイ）</translation>
    </message>
    <message>
        <source>Transfer function with pink noise and automatic delay: shows how late the sound of each loudspeaker arrives. Needs a reference signal input. Then: start the signal generator.</source>
        <translation>ピンクノイズと自動ディレイによる伝達関数：各スピーカーの音がどれだけ遅れて届くかを示します。リファレンス信号の入力が必要です。次に：シグナルジェネレーターを開始します。</translation>
    </message>
    <message>
        <source>Sound level</source>
        <translation>音圧レベル</translation>
    </message>
    <message>
        <source>Sound level meters (A-weighted, Fast) and Leq. For dB SPL, calibrate the microphone first (Settings → SPL calibration).</source>
        <translation>音圧レベル計（A 特性、Fast）と Leq。dB SPL で測るには、先にマイクを校正してください（設定 → SPL 校正）。</translation>
    </message>
    <message>
        <source>Reverberation of a space</source>
        <translation>空間の残響</translation>
    </message>
    <message>
        <source>Impulse response with a sweep: reverberation time, clarity and STI. Then: press ● Measure with a sweep.</source>
        <translation>スイープによるインパルス応答：残響時間、明瞭度、STI。次に：● スイープで測定 を押します。</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>キャンセル</translation>
    </message>
</context>
<context>
    <name>zv::app::ReadFile</name>
    <message>
        <source>The file is too large (over %1 MB).</source>
        <translation>ファイルが大きすぎます（%1 MB を超えています）。</translation>
    </message>
    <message>
        <source>The file does not exist.</source>
        <translation>ファイルがありません。</translation>
    </message>
    <message>
        <source>This is not a regular file.</source>
        <translation>通常のファイルではありません。</translation>
    </message>
</context>
<context>
    <name>zv::app::ReadyPage</name>
    <message>
        <source>Ready to measure</source>
        <translation>測定の準備完了</translation>
    </message>
    <message>
        <source>Next steps</source>
        <translation>次のステップ</translation>
    </message>
    <message>
        <source>Measurement mic: IN %1</source>
        <translation>測定用マイク：IN %1</translation>
    </message>
    <message>
        <source>Reference: IN %1</source>
        <translation>リファレンス：IN %1</translation>
    </message>
    <message>
        <source> (from OUT %1)</source>
        <translation>（OUT %1 から）</translation>
    </message>
    <message>
        <source>To the system: OUT %1</source>
        <translation>システムへ：OUT %1</translation>
    </message>
    <message>
        <source>Press &lt;b&gt;Finish&lt;/b&gt;. Then:&lt;br&gt;&lt;b&gt;1.&lt;/b&gt; Press &lt;b&gt;▶ Measure&lt;/b&gt; at the top right.&lt;br&gt;&lt;b&gt;2.&lt;/b&gt; Choose what to measure with &lt;b&gt;Choose by purpose…&lt;/b&gt;, or one of the tabs.&lt;br&gt;&lt;b&gt;3.&lt;/b&gt; For the transfer function or the impulse response, start the signal generator (&lt;b&gt;▶ Generate&lt;/b&gt;, pink noise) at a &lt;b&gt;low level&lt;/b&gt;, then slowly raise the mixer or the amplifier until the sound is clearly louder than the room.&lt;br&gt;&lt;br&gt;You can run this wizard again at any time: &lt;b&gt;Settings → Setup wizard&lt;/b&gt;.</source>
        <translation>&lt;b&gt;完了&lt;/b&gt; を押してください。その後：&lt;br&gt;&lt;b&gt;1.&lt;/b&gt; 右上の &lt;b&gt;▶ 測定&lt;/b&gt; を押します。&lt;br&gt;&lt;b&gt;2.&lt;/b&gt; &lt;b&gt;目的から選ぶ…&lt;/b&gt; またはタブのどれかで、測るものを選びます。&lt;br&gt;&lt;b&gt;3.&lt;/b&gt; 伝達関数やインパルス応答では、シグナルジェネレーター（&lt;b&gt;▶ 発生&lt;/b&gt;、ピンクノイズ）を &lt;b&gt;小さなレベル&lt;/b&gt; で始め、音が部屋の騒音よりはっきり大きくなるまで、ミキサーやアンプをゆっくり上げます。&lt;br&gt;&lt;br&gt;このウィザードはいつでもやり直せます：&lt;b&gt;設定 → セットアップウィザード&lt;/b&gt;。</translation>
    </message>
    <message>
        <source>Use these connections in the I/O setup</source>
        <translation>この接続をI/O設定に使う</translation>
    </message>
    <message>
        <source>The audio interface, the uses of the inputs above, the generator&apos;s outputs and the microphone chosen here are set. A chosen reference input becomes the only reference; other inputs and settings stay as they are.</source>
        <translation>オーディオインターフェース、上の入力の用途、ジェネレーターの出力、ここで選んだマイクが設定されます。選んだリファレンス入力が唯一のリファレンスになります。ほかの入力や設定はそのままです。</translation>
    </message>
    <message>
        <source>Nothing is changed: set the inputs and outputs yourself in &lt;b&gt;I/O setup&lt;/b&gt;.</source>
        <translation>何も変更されません。入力と出力は &lt;b&gt;I/O設定&lt;/b&gt; で自分で設定してください。</translation>
    </message>
</context>
<context>
    <name>zv::app::RemoteServer</name>
    <message>
        <source>The web viewer needs its certificate for HTTPS. Without it the readings would travel the network unencrypted, so it was not started.</source>
        <translation>Webビューアーには HTTPS 用の証明書が必要です。証明書がないと測定値が暗号化されずにネットワークを流れるため、開始しませんでした。</translation>
    </message>
    <message numerus="yes">
        <source>Too many requests. Try again in %n second(s).</source>
        <translation>
            <numerusform>操作が多すぎます。%n 秒後にもう一度お試しください。</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>zv::app::Report</name>
    <message>
        <source>The report of the snapshot could not be read (not this format, or saved by a newer version of Orvane).</source>
        <translation>スナップショットのレポートを読み込めませんでした（この形式ではないか、新しいバージョンの Orvane で保存されています）。</translation>
    </message>
    <message>
        <source>Comparison: transfer function</source>
        <translation>比較：伝達関数</translation>
    </message>
    <message>
        <source>Comparison: spectrum (pink noise)</source>
        <translation>比較：スペクトル（ピンクノイズ）</translation>
    </message>
    <message>
        <source>Comparison: spectrum (white noise)</source>
        <translation>比較：スペクトル（ホワイトノイズ）</translation>
    </message>
    <message>
        <source>Comparison: spectrum (sine wave)</source>
        <translation>比較：スペクトル（サイン波）</translation>
    </message>
    <message>
        <source>Comparison: spectrum (generator stopped)</source>
        <translation>比較：スペクトル（ジェネレーター停止）</translation>
    </message>
    <message>
        <source>1/3 octave levels by place</source>
        <translation>場所ごとの 1/3 オクターブレベル</translation>
    </message>
    <message>
        <source>Band (Hz)</source>
        <translation>バンド (Hz)</translation>
    </message>
    <message>
        <source>%1: %2</source>
        <translation>%1：%2</translation>
    </message>
    <message>
        <source>Orvane · %1</source>
        <translation>Orvane · %1</translation>
    </message>
</context>
<context>
    <name>zv::app::ResponseEditor</name>
    <message>
        <source>Open a picture of the response graph first.</source>
        <translation>まず周波数特性グラフの画像を開いてください。</translation>
    </message>
    <message>
        <source>A  %1 Hz, %2 dB</source>
        <translation>A  %1 Hz、%2 dB</translation>
    </message>
    <message>
        <source>B  %1 Hz, %2 dB</source>
        <translation>B  %1 Hz、%2 dB</translation>
    </message>
    <message>
        <source>%1 Hz   %2 dB</source>
        <translation>%1 Hz   %2 dB</translation>
    </message>
</context>
<context>
    <name>zv::app::ResponseTracerDialog</name>
    <message>
        <source>Microphone response</source>
        <translation>マイクの周波数特性</translation>
    </message>
    <message>
        <source>Open a picture of the data sheet…</source>
        <translation>データシートの画像を開く…</translation>
    </message>
    <message>
        <source>1  Line up the graph</source>
        <translation>1  グラフの位置合わせ</translation>
    </message>
    <message>
        <source>2  Trace</source>
        <translation>2  トレース</translation>
    </message>
    <message>
        <source>A (lower left)</source>
        <translation>A（左下）</translation>
    </message>
    <message>
        <source>B (upper right)</source>
        <translation>B（右上）</translation>
    </message>
    <message>
        <source>Wheel: zoom   Right button: move</source>
        <translation>ホイール：拡大   右ボタン：移動</translation>
    </message>
    <message>
        <source>Trace automatically</source>
        <translation>自動トレース</translation>
    </message>
    <message>
        <source>1/%1 octave</source>
        <translation>1/%1 オクターブ</translation>
    </message>
    <message>
        <source>Points</source>
        <translation>点の間隔</translation>
    </message>
    <message>
        <source>Range</source>
        <translation>範囲</translation>
    </message>
    <message>
        <source>Picture</source>
        <translation>画像</translation>
    </message>
    <message>
        <source>Hide faint marks</source>
        <translation>薄い線を隠す</translation>
    </message>
    <message>
        <source>Set 1 kHz to 0 dB</source>
        <translation>1 kHz を 0 dB にする</translation>
    </message>
    <message>
        <source>Make flat</source>
        <translation>フラットにする</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>キャンセル</translation>
    </message>
    <message>
        <source>Use this response</source>
        <translation>この特性を使う</translation>
    </message>
    <message>
        <source>Drag the pink marker A to the lower left corner of the graph&apos;s grid and the teal marker B to the upper right corner. Enter the frequency and the dB value printed there (often 20 Hz, -20 dB and 20 kHz, +20 dB). The wheel zooms in for exact placing. Then go to &quot;2  Trace&quot;.</source>
        <translation>ピンクのマーカー A をグラフの目盛りの左下の角に、ティールのマーカー B を右上の角にドラッグしてください。そこに印刷されている周波数と dB 値を入力します（多くは 20 Hz、-20 dB と 20 kHz、+20 dB）。正確に合わせるにはホイールで拡大します。終わったら「2  トレース」に進んでください。</translation>
    </message>
    <message>
        <source>Drag over the graph with the mouse to draw the microphone&apos;s response: every point you pass over follows the pointer. To trace the graph of a data sheet, open a picture of it first (a screenshot of the graph is enough).</source>
        <translation>マウスでグラフ上をドラッグしてマイクの周波数特性を描きます。通過した点はすべてポインターに従います。データシートのグラフをトレースするには、まずその画像を開いてください（グラフのスクリーンショットで十分です）。</translation>
    </message>
    <message>
        <source>Check that the picture&apos;s grid lies on the grid here (if not, go back to step 1). Press &quot;Trace automatically&quot;, then drag over the curve with the mouse to correct it: every point you pass over follows the pointer.</source>
        <translation>画像の目盛りがここの目盛りに重なっているか確認してください（重ならない場合はステップ 1 に戻ります）。「自動トレース」を押し、その後マウスで曲線上をドラッグして修正します。通過した点はすべてポインターに従います。</translation>
    </message>
    <message>
        <source>Open data sheet</source>
        <translation>データシートを開く</translation>
    </message>
    <message>
        <source>Pictures (*.png *.jpg *.jpeg *.bmp *.webp)</source>
        <translation>画像 (*.png *.jpg *.jpeg *.bmp *.webp)</translation>
    </message>
    <message>
        <source>The file could not be opened as a picture.</source>
        <translation>このファイルは画像として開けませんでした。</translation>
    </message>
    <message>
        <source>No line was found. Check the markers in step 1, or trace by hand.</source>
        <translation>線が見つかりませんでした。ステップ 1 のマーカーを確認するか、手でトレースしてください。</translation>
    </message>
</context>
<context>
    <name>zv::app::RtaPanel</name>
    <message>
        <source>1/%1 octave</source>
        <translation>1/%1 オクターブ</translation>
    </message>
    <message>
        <source>FFT (finest)</source>
        <translation>FFT（最も細かい）</translation>
    </message>
    <message>
        <source>None</source>
        <translation>なし</translation>
    </message>
    <message>
        <source>Short (0.25 s)</source>
        <translation>短い（0.25 秒）</translation>
    </message>
    <message>
        <source>Medium (1 s)</source>
        <translation>中（1 秒）</translation>
    </message>
    <message>
        <source>Long (4 s)</source>
        <translation>長い（4 秒）</translation>
    </message>
    <message numerus="yes">
        <source>Last %n frame(s)</source>
        <translation>
            <numerusform>直近 %n フレーム</numerusform>
        </translation>
    </message>
    <message>
        <source>Until reset</source>
        <translation>リセットまで</translation>
    </message>
    <message>
        <source>Hann (general)</source>
        <translation>ハン（一般用）</translation>
    </message>
    <message>
        <source>Blackman-Harris (low leakage)</source>
        <translation>ブラックマン・ハリス（漏れが少ない）</translation>
    </message>
    <message>
        <source>Flat top (accurate tone level)</source>
        <translation>フラットトップ（音のレベルが正確）</translation>
    </message>
    <message>
        <source>Rectangular (none)</source>
        <translation>矩形（窓なし）</translation>
    </message>
    <message>
        <source>Z (none)</source>
        <translation>Z（なし）</translation>
    </message>
    <message>
        <source>A</source>
        <translation>A</translation>
    </message>
    <message>
        <source>C</source>
        <translation>C</translation>
    </message>
    <message>
        <source>0 to %1 dB</source>
        <translation>0〜%1 dB</translation>
    </message>
    <message>
        <source>Level</source>
        <translation>レベル</translation>
    </message>
    <message>
        <source>Spectrum</source>
        <translation>スペクトル</translation>
    </message>
    <message>
        <source>Spectrogram</source>
        <translation>スペクトログラム</translation>
    </message>
    <message>
        <source>Reference  (dBFS)</source>
        <translation>リファレンス  (dBFS)</translation>
    </message>
    <message>
        <source>Reference</source>
        <translation>リファレンス</translation>
    </message>
    <message>
        <source>No input is set to &quot;Reference&quot; in I/O setup, or it has no signal yet.</source>
        <translation>I/O設定で「リファレンス」に設定した入力がないか、まだ信号がありません。</translation>
    </message>
    <message>
        <source>Measurement mics</source>
        <translation>測定用マイク</translation>
    </message>
    <message>
        <source>Difference: live − snapshot  (dB)</source>
        <translation>差：ライブ − スナップショット  (dB)</translation>
    </message>
    <message>
        <source>Reference: live − snapshot  (dB)</source>
        <translation>リファレンス：ライブ − スナップショット  (dB)</translation>
    </message>
    <message>
        <source>Resolution</source>
        <translation>分解能</translation>
    </message>
    <message>
        <source>Averaging</source>
        <translation>平均化</translation>
    </message>
    <message>
        <source>FFT size</source>
        <translation>FFT サイズ</translation>
    </message>
    <message>
        <source>Window</source>
        <translation>窓関数</translation>
    </message>
    <message>
        <source>Weighting</source>
        <translation>重み付け</translation>
    </message>
    <message>
        <source>Level range</source>
        <translation>レベル範囲</translation>
    </message>
    <message>
        <source>Spectrogram input</source>
        <translation>スペクトログラムの入力</translation>
    </message>
    <message>
        <source>Restart average</source>
        <translation>平均をやり直す</translation>
    </message>
    <message>
        <source>Compare with reference</source>
        <translation>リファレンスと比較</translation>
    </message>
    <message>
        <source>Shows the reference signal in a graph of its own above the measurement mics.</source>
        <translation>測定用マイクの上に、リファレンス信号を専用のグラフで表示します。</translation>
    </message>
    <message>
        <source>Details</source>
        <translation>詳細</translation>
    </message>
    <message>
        <source>now</source>
        <translation>現在</translation>
    </message>
    <message>
        <source>1/3 octave is the usual view. Finer resolutions show more detail.</source>
        <translation>ふつうは 1/3 オクターブで見ます。細かい分解能ほど細部が見えます。</translation>
    </message>
    <message>
        <source>Averaging steadies the display. Slow averaging is calmer but reacts later.</source>
        <translation>平均化すると表示が安定します。遅い平均ほど落ち着きますが、反応は遅くなります。</translation>
    </message>
    <message>
        <source>Larger sizes give finer frequency detail but react more slowly.</source>
        <translation>大きいサイズほど周波数の細部が見えますが、反応は遅くなります。</translation>
    </message>
    <message>
        <source>Press Measure to see the spectrum.</source>
        <translation>「測定」を押すとスペクトルが表示されます。</translation>
    </message>
    <message>
        <source>Waiting for audio…</source>
        <translation>音声を待っています…</translation>
    </message>
    <message>
        <source>Spectrogram: %1</source>
        <translation>スペクトログラム：%1</translation>
    </message>
    <message>
        <source>Mic average</source>
        <translation>マイク平均</translation>
    </message>
    <message>
        <source>Band (Hz)</source>
        <translation>バンド (Hz)</translation>
    </message>
    <message>
        <source>1/3 octave band levels (%1%2)</source>
        <translation>1/3 オクターブバンドレベル（%1%2）</translation>
    </message>
    <message>
        <source>Octave band levels (%1%2)</source>
        <translation>オクターブバンドレベル（%1%2）</translation>
    </message>
    <message>
        <source>Total 20 Hz–20 kHz</source>
        <translation>合計 20 Hz–20 kHz</translation>
    </message>
    <message>
        <source>Resolution: %1</source>
        <translation>分解能：%1</translation>
    </message>
    <message>
        <source>Averaging: %1</source>
        <translation>平均化：%1</translation>
    </message>
    <message>
        <source>FFT size: %1 · Window: %2</source>
        <translation>FFT サイズ：%1 · 窓関数：%2</translation>
    </message>
    <message>
        <source>Frequency weighting: %1</source>
        <translation>周波数重み付け：%1</translation>
    </message>
    <message>
        <source>Levels: %1 (%2)</source>
        <translation>レベル：%1（%2）</translation>
    </message>
    <message>
        <source>calibrated sound pressure level</source>
        <translation>校正済みの音圧レベル</translation>
    </message>
    <message>
        <source>0 dBFS = full-scale sine; not calibrated</source>
        <translation>0 dBFS = フルスケールの正弦波、未校正</translation>
    </message>
    <message>
        <source>Frames in the average: %1</source>
        <translation>平均したフレーム数：%1</translation>
    </message>
    <message>
        <source>Spectrogram (%1)</source>
        <translation>スペクトログラム（%1）</translation>
    </message>
</context>
<context>
    <name>zv::app::SaveFile</name>
    <message>
        <source>The file could not be written completely.</source>
        <translation>ファイルを最後まで書き込めませんでした。</translation>
    </message>
</context>
<context>
    <name>zv::app::Snapshot</name>
    <message>
        <source>This is not an Orvane snapshot.</source>
        <translation>これは Orvane のスナップショットではありません。</translation>
    </message>
    <message>
        <source>The snapshot was saved by a newer version of Orvane.</source>
        <translation>このスナップショットは新しいバージョンの Orvane で保存されています。</translation>
    </message>
</context>
<context>
    <name>zv::app::SnapshotBar</name>
    <message>
        <source>Comparing with &lt;b&gt;%1&lt;/b&gt;  &lt;span style=&quot;color:%2&quot;&gt;%3&lt;/span&gt;</source>
        <translation>比較中：&lt;b&gt;%1&lt;/b&gt;  &lt;span style=&quot;color:%2&quot;&gt;%3&lt;/span&gt;</translation>
    </message>
    <message>
        <source>Snapshots</source>
        <translation>スナップショット</translation>
    </message>
    <message>
        <source>Overlay</source>
        <translation>重ね表示</translation>
    </message>
    <message>
        <source>Difference</source>
        <translation>差分</translation>
    </message>
    <message>
        <source>A/B</source>
        <translation>A/B</translation>
    </message>
    <message>
        <source>A: live</source>
        <translation>A: ライブ</translation>
    </message>
    <message>
        <source>B: snapshot</source>
        <translation>B: スナップショット</translation>
    </message>
    <message>
        <source>Restore its settings…</source>
        <translation>設定を復元…</translation>
    </message>
    <message>
        <source>End comparison</source>
        <translation>比較を終了</translation>
    </message>
    <message>
        <source>＋ Take a snapshot now</source>
        <translation>＋ 今すぐスナップショットを撮る</translation>
    </message>
    <message>
        <source>Compare with</source>
        <translation>比較対象</translation>
    </message>
    <message>
        <source>No snapshots yet</source>
        <translation>スナップショットはまだありません</translation>
    </message>
    <message>
        <source>Manage snapshots…</source>
        <translation>スナップショットの管理…</translation>
    </message>
    <message>
        <source>Snapshots kept on this computer. Each holds the measurement settings and the results of one moment.</source>
        <translation>このコンピューターに保存したスナップショットです。それぞれに、ある瞬間の測定設定と結果が入っています。</translation>
    </message>
    <message>
        <source>Compare</source>
        <translation>比較</translation>
    </message>
    <message>
        <source>Rename…</source>
        <translation>名前を変更…</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>削除</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>閉じる</translation>
    </message>
    <message>
        <source>Rename snapshot</source>
        <translation>スナップショットの名前を変更</translation>
    </message>
    <message>
        <source>Name:</source>
        <translation>名前：</translation>
    </message>
    <message>
        <source>Delete snapshot</source>
        <translation>スナップショットを削除</translation>
    </message>
    <message>
        <source>Delete &quot;%1&quot;? This cannot be undone.</source>
        <translation>「%1」を削除しますか？元に戻せません。</translation>
    </message>
    <message>
        <source>The snapshot could not be deleted: %1</source>
        <translation>スナップショットを削除できませんでした：%1</translation>
    </message>
    <message>
        <source>Spectrum</source>
        <translation>スペクトル</translation>
    </message>
    <message>
        <source>Transfer function</source>
        <translation>伝達関数</translation>
    </message>
    <message numerus="yes">
        <source>Sound level (%n meter(s))</source>
        <translation>
            <numerusform>音圧レベル（メーター %n 個）</numerusform>
        </translation>
    </message>
    <message>
        <source>Settings only</source>
        <translation>設定のみ</translation>
    </message>
</context>
<context>
    <name>zv::app::SnapshotStore</name>
    <message>
        <source>%1 (snapshot)</source>
        <translation>%1（スナップショット）</translation>
    </message>
    <message>
        <source>Snapshot %1</source>
        <translation>スナップショット %1</translation>
    </message>
    <message>
        <source>The snapshot has no usable name for its file.</source>
        <translation>このスナップショットには、ファイルに使える名前がありません。</translation>
    </message>
    <message>
        <source>The folder could not be created: %1</source>
        <translation>フォルダーを作成できませんでした：%1</translation>
    </message>
</context>
<context>
    <name>zv::app::SpectrogramView</name>
    <message>
        <source>Colour = level (%1)</source>
        <translation>色 = レベル（%1）</translation>
    </message>
</context>
<context>
    <name>zv::app::SpectrumView</name>
    <message>
        <source>%1: %2 %3</source>
        <translation>%1：%2 %3</translation>
    </message>
    <message numerus="yes">
        <source>+%n more</source>
        <translation>
            <numerusform>ほか %n 件</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>zv::app::SplCalibrationDialog</name>
    <message>
        <source>SPL calibration</source>
        <translation>SPL 校正</translation>
    </message>
    <message>
        <source>Input</source>
        <translation>入力</translation>
    </message>
    <message>
        <source>Sound calibrator</source>
        <translation>音響校正器</translation>
    </message>
    <message>
        <source>From the sensitivity</source>
        <translation>感度から</translation>
    </message>
    <message>
        <source>Sound level meter</source>
        <translation>騒音計</translation>
    </message>
    <message>
        <source>Calibrator level</source>
        <translation>校正器のレベル</translation>
    </message>
    <message>
        <source>dB SPL</source>
        <translation>dB SPL</translation>
    </message>
    <message>
        <source>Calibrate to this level</source>
        <translation>このレベルに校正</translation>
    </message>
    <message>
        <source>dBV/Pa</source>
        <translation>dBV/Pa</translation>
    </message>
    <message>
        <source>mV/Pa</source>
        <translation>mV/Pa</translation>
    </message>
    <message>
        <source>Microphone sensitivity</source>
        <translation>マイクの感度</translation>
    </message>
    <message>
        <source>dBu</source>
        <translation>dBu</translation>
    </message>
    <message>
        <source>dBV</source>
        <translation>dBV</translation>
    </message>
    <message>
        <source>Interface input level at 0 dBFS</source>
        <translation>0 dBFS時のインターフェース入力レベル</translation>
    </message>
    <message>
        <source>Input gain</source>
        <translation>入力ゲイン</translation>
    </message>
    <message>
        <source>dB</source>
        <translation>dB</translation>
    </message>
    <message>
        <source>Use this value</source>
        <translation>この値を使う</translation>
    </message>
    <message>
        <source>Weighting on the meter</source>
        <translation>騒音計の重み付け</translation>
    </message>
    <message>
        <source>Value on the meter</source>
        <translation>騒音計の表示値</translation>
    </message>
    <message>
        <source>Match the meter</source>
        <translation>騒音計に合わせる</translation>
    </message>
    <message>
        <source>After calibrating, do not change the input gain of this input: the levels would be wrong. Microphones that need phantom power (48 V) must have it switched on before calibrating.</source>
        <translation>校正したあとは、この入力の入力ゲインを変えないでください。レベルが正しくなくなります。ファンタム電源（48 V）が必要なマイクは、校正の前に電源を入れておいてください。</translation>
    </message>
    <message>
        <source>Remove calibration</source>
        <translation>校正を削除</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>閉じる</translation>
    </message>
    <message>
        <source>Press ▶ Measure first</source>
        <translation>先に ▶ 測定 を押してください</translation>
    </message>
    <message>
        <source>Too loud: lower the input gain (the sound is close to clipping).</source>
        <translation>大きすぎます：入力ゲインを下げてください（クリップに近い音です）。</translation>
    </message>
    <message>
        <source>Very quiet: is the calibrator on, and phantom power switched on if the microphone needs it?</source>
        <translation>とても小さい音です：校正器の電源は入っていますか？ マイクに必要ならファンタム電源は入っていますか？</translation>
    </message>
    <message>
        <source>Steady: ready to calibrate.</source>
        <translation>安定しています：校正できます。</translation>
    </message>
    <message>
        <source>Waiting for a steady level…</source>
        <translation>レベルが安定するのを待っています…</translation>
    </message>
    <message>
        <source>Steady: ready to match.</source>
        <translation>安定しています：合わせられます。</translation>
    </message>
    <message>
        <source>0 dBFS = %1 dB SPL</source>
        <translation>0 dBFS = %1 dB SPL</translation>
    </message>
    <message>
        <source>Enter the calibrator&apos;s level (for example 94).</source>
        <translation>校正器のレベルを入力してください（例：94）。</translation>
    </message>
    <message>
        <source>No sound is coming in on this input.</source>
        <translation>この入力に音が来ていません。</translation>
    </message>
    <message>
        <source>Enter the value the sound level meter shows.</source>
        <translation>騒音計の表示値を入力してください。</translation>
    </message>
    <message>
        <source>Remove the SPL calibration of &quot;%1&quot;?</source>
        <translation>「%1」の SPL 校正を削除しますか？</translation>
    </message>
    <message>
        <source>0 dBFS = %1 dB SPL  ·  %2  ·  %3</source>
        <translation>0 dBFS = %1 dB SPL  ·  %2  ·  %3</translation>
    </message>
    <message>
        <source>Not calibrated yet</source>
        <translation>まだ校正されていません</translation>
    </message>
    <message>
        <source>Put the sound calibrator on the microphone, switch it on and wait until the level below is steady. Choose the level printed on the calibrator and press &quot;Calibrate to this level&quot;. This is the most exact way.</source>
        <translation>マイクに音響校正器を付けて電源を入れ、下のレベルが安定するまで待ちます。校正器に書かれたレベルを選び、「このレベルに校正」を押します。最も正確な方法です。</translation>
    </message>
    <message>
        <source>Without a calibrator: the level is calculated from the microphone&apos;s sensitivity and the interface&apos;s input level (from its manual) and gain. Gain knobs are not exact, so the result is a guide (often within a few dB).</source>
        <translation>校正器なし：マイクの感度、インターフェースの入力レベル（取扱説明書から）とゲインからレベルを計算します。ゲインつまみは正確ではないため、結果は目安です（誤差は数 dB 以内のことが多いです）。</translation>
    </message>
    <message>
        <source>Without a calibrator: play steady noise (pink noise) from a loudspeaker, put the microphone and the sound level meter at the same place, and enter the value the meter shows (with the same weighting). The result is as good as the meter (a guide).</source>
        <translation>校正器なし：スピーカーから安定したノイズ（ピンクノイズ）を流し、マイクと騒音計を同じ位置に置いて、騒音計の表示値を（同じ重み付けで）入力します。精度は騒音計しだいです（目安）。</translation>
    </message>
    <message>
        <source>A calibrator level of %1 dB SPL is not possible: sound calibrators play from 40 to 160 dB SPL (most 94 or 114). Enter the level printed on the calibrator.</source>
        <translation>校正器のレベル %1 dB SPL はありえません。音響校正器が出すのは 40～160 dB SPL です（多くは 94 または 114）。校正器に記載されたレベルを入力してください。</translation>
    </message>
</context>
<context>
    <name>zv::app::SplLogDialog</name>
    <message>
        <source>Overload</source>
        <translation>過負荷</translation>
    </message>
    <message>
        <source>Time</source>
        <translation>時刻</translation>
    </message>
    <message>
        <source>Sound level logs</source>
        <translation>音圧レベルのログ</translation>
    </message>
    <message>
        <source>Logs</source>
        <translation>ログ</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>削除</translation>
    </message>
    <message>
        <source>Weighting</source>
        <translation>重み付け</translation>
    </message>
    <message>
        <source>Whole log</source>
        <translation>ログ全体</translation>
    </message>
    <message>
        <source>Level over time</source>
        <translation>レベルの時間変化</translation>
    </message>
    <message>
        <source>Every interval</source>
        <translation>各区間</translation>
    </message>
    <message>
        <source>No logs yet. On the Sound level tab, press &quot;● Record&quot; to start one.</source>
        <translation>ログはまだありません。音圧レベルのタブで「● 記録」を押すと記録が始まります。</translation>
    </message>
    <message>
        <source>Export CSV…</source>
        <translation>CSV エクスポート…</translation>
    </message>
    <message>
        <source>Save report (PDF)…</source>
        <translation>レポートを保存（PDF）…</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>閉じる</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>キャンセル</translation>
    </message>
    <message>
        <source>Reading the log…</source>
        <translation>ログを読み込んでいます…</translation>
    </message>
    <message>
        <source>The log could not be read: %1</source>
        <translation>ログを読み込めませんでした：%1</translation>
    </message>
    <message>
        <source>Length %1</source>
        <translation>長さ %1</translation>
    </message>
    <message>
        <source>Interval %1</source>
        <translation>間隔 %1</translation>
    </message>
    <message>
        <source>not calibrated: dBFS</source>
        <translation>未校正：dBFS</translation>
    </message>
    <message>
        <source>Input</source>
        <translation>入力</translation>
    </message>
    <message>
        <source>Yes</source>
        <translation>あり</translation>
    </message>
    <message>
        <source>No</source>
        <translation>なし</translation>
    </message>
    <message>
        <source>Delete the log &quot;%1&quot;?</source>
        <translation>ログ「%1」を削除しますか？</translation>
    </message>
    <message>
        <source>Export CSV</source>
        <translation>CSV エクスポート</translation>
    </message>
    <message>
        <source>CSV (*.csv)</source>
        <translation>CSV (*.csv)</translation>
    </message>
    <message>
        <source>Exporting CSV…</source>
        <translation>CSV を書き出しています…</translation>
    </message>
    <message>
        <source>The file could not be saved: %1</source>
        <translation>ファイルを保存できませんでした：%1</translation>
    </message>
    <message>
        <source>Save report</source>
        <translation>レポートを保存</translation>
    </message>
    <message>
        <source>PDF (*.pdf)</source>
        <translation>PDF (*.pdf)</translation>
    </message>
    <message>
        <source>Saving the report…</source>
        <translation>レポートを保存しています…</translation>
    </message>
    <message>
        <source>The report was saved:
%1</source>
        <translation>レポートを保存しました：
%1</translation>
    </message>
    <message>
        <source>Orvane · %1 / %2</source>
        <translation>Orvane · %1 / %2</translation>
    </message>
    <message>
        <source>Sound level report</source>
        <translation>音圧レベルレポート</translation>
    </message>
    <message>
        <source>Start: %1</source>
        <translation>開始：%1</translation>
    </message>
    <message>
        <source>End: %1</source>
        <translation>終了：%1</translation>
    </message>
    <message>
        <source>Length: %1</source>
        <translation>長さ：%1</translation>
    </message>
    <message>
        <source>Logging interval: %1</source>
        <translation>記録間隔：%1</translation>
    </message>
    <message>
        <source>Audio interface: %1</source>
        <translation>オーディオインターフェース：%1</translation>
    </message>
    <message>
        <source>no microphone registered</source>
        <translation>マイク未登録</translation>
    </message>
    <message>
        <source>Level over time: %1 per row (line), %2 (faint line)</source>
        <translation>レベルの時間変化：行ごとの %1（線）、%2（薄い線）</translation>
    </message>
    <message>
        <source>Fast and Slow time weighting, A, C and Z frequency weighting as in sound level meter standards. LAF10, LAF50 and LAF90: the A-weighted Fast level exceeded 10, 50 and 90 % of the time. Levels in dB SPL come from the SPL calibration of each input; levels in dBFS are not calibrated.</source>
        <translation>時間重み付け Fast・Slow、周波数重み付け A・C・Z は騒音計の規格のとおりです。LAF10、LAF50、LAF90：A 特性 Fast レベルが時間の 10 %、50 %、90 % で超えたレベル。dB SPL のレベルは各入力の音圧校正によるもので、dBFS のレベルは校正されていません。</translation>
    </message>
    <message>
        <source>Levels every %1</source>
        <translation>%1 ごとのレベル</translation>
    </message>
    <message>
        <source>Start</source>
        <translation>開始</translation>
    </message>
    <message>
        <source>Units as on page 1. &quot;!&quot;: the input was overloaded in this row.</source>
        <translation>単位は 1 ページ目と同じです。「!」：この行で入力が過負荷になりました。</translation>
    </message>
    <message numerus="yes">
        <source>%n s</source>
        <translation>
            <numerusform>%n 秒</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n hour(s)</source>
        <translation>
            <numerusform>%n 時間</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n min</source>
        <translation>
            <numerusform>%n 分</numerusform>
        </translation>
    </message>
    <message>
        <source>intervals with lost audio: %1 (shaded in the graph, marked ⚠ in the table)</source>
        <translation>音声が失われた区間：%1（グラフでは網掛け、表では ⚠ 印）</translation>
    </message>
    <message>
        <source>The rows marked * span it: their levels miss that audio.</source>
        <translation>* 印の行はその時間にまたがっており、そのレベルにはその音声が含まれていません。</translation>
    </message>
    <message>
        <source>&quot;*&quot;: input audio was lost in this row.</source>
        <translation>「*」：この行で入力音声が失われました。</translation>
    </message>
</context>
<context>
    <name>zv::app::SplPanel</name>
    <message>
        <source>Add a meter</source>
        <translation>メーターを追加</translation>
    </message>
    <message>
        <source>Change the meter</source>
        <translation>メーターを変更</translation>
    </message>
    <message>
        <source>Input %1</source>
        <translation>入力 %1</translation>
    </message>
    <message>
        <source>Input</source>
        <translation>入力</translation>
    </message>
    <message>
        <source>Fast (the usual reading)</source>
        <translation>Fast（通常の読み）</translation>
    </message>
    <message>
        <source>Slow (calmer)</source>
        <translation>Slow（落ち着いた表示）</translation>
    </message>
    <message>
        <source>Leq (equivalent level)</source>
        <translation>Leq（等価騒音レベル）</translation>
    </message>
    <message>
        <source>Maximum (Fast)</source>
        <translation>最大（Fast）</translation>
    </message>
    <message>
        <source>Minimum (Fast)</source>
        <translation>最小（Fast）</translation>
    </message>
    <message>
        <source>Peak (highest)</source>
        <translation>ピーク（最高値）</translation>
    </message>
    <message>
        <source>Reading</source>
        <translation>表示する値</translation>
    </message>
    <message>
        <source>A (as the ear hears; the usual one)</source>
        <translation>A（耳の聞こえ方に近い。通常はこれ）</translation>
    </message>
    <message>
        <source>C (keeps the low frequencies)</source>
        <translation>C（低域を残す）</translation>
    </message>
    <message>
        <source>Z (no weighting)</source>
        <translation>Z（重み付けなし）</translation>
    </message>
    <message>
        <source>Weighting</source>
        <translation>重み付け</translation>
    </message>
    <message>
        <source>Leq time</source>
        <translation>Leq の時間</translation>
    </message>
    <message>
        <source>Show large</source>
        <translation>大きく表示</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>キャンセル</translation>
    </message>
    <message>
        <source>Add</source>
        <translation>追加</translation>
    </message>
    <message>
        <source>Change</source>
        <translation>変更</translation>
    </message>
    <message>
        <source>Change…</source>
        <translation>変更…</translation>
    </message>
    <message>
        <source>Move earlier</source>
        <translation>前へ移動</translation>
    </message>
    <message>
        <source>Move later</source>
        <translation>後ろへ移動</translation>
    </message>
    <message>
        <source>Remove</source>
        <translation>削除</translation>
    </message>
    <message>
        <source>Remove meter</source>
        <translation>メーターを削除</translation>
    </message>
    <message>
        <source>Remove this meter?</source>
        <translation>このメーターを削除しますか？</translation>
    </message>
    <message>
        <source>Fast</source>
        <translation>Fast</translation>
    </message>
    <message>
        <source>Slow</source>
        <translation>Slow</translation>
    </message>
    <message>
        <source>What this meter shows: Fast or Slow time weighting, or Leq</source>
        <translation>このメーターが表示する値：Fast または Slow の時間重み付け、または Leq</translation>
    </message>
    <message>
        <source>Frequency weighting of this meter</source>
        <translation>このメーターの周波数重み付け</translation>
    </message>
    <message>
        <source>＋  Add a meter</source>
        <translation>＋  メーターを追加</translation>
    </message>
    <message>
        <source>Reset</source>
        <translation>リセット</translation>
    </message>
    <message>
        <source>Log every</source>
        <translation>記録間隔</translation>
    </message>
    <message>
        <source>Logs…</source>
        <translation>ログ…</translation>
    </message>
    <message>
        <source>1 s</source>
        <translation>1 秒</translation>
    </message>
    <message>
        <source>10 s</source>
        <translation>10 秒</translation>
    </message>
    <message>
        <source>1 min</source>
        <translation>1 分</translation>
    </message>
    <message>
        <source>5 min</source>
        <translation>5 分</translation>
    </message>
    <message>
        <source>15 min</source>
        <translation>15 分</translation>
    </message>
    <message>
        <source>▴ Details</source>
        <translation>▴ 詳細</translation>
    </message>
    <message>
        <source>▾ Details</source>
        <translation>▾ 詳細</translation>
    </message>
    <message>
        <source>The log was saved. Press &quot;Logs…&quot; to look at it.</source>
        <translation>ログを保存しました。見るには「ログ…」を押してください。</translation>
    </message>
    <message>
        <source>The log could not be saved: %1</source>
        <translation>ログを保存できませんでした：%1</translation>
    </message>
    <message>
        <source>■  Stop logging</source>
        <translation>■  記録を停止</translation>
    </message>
    <message>
        <source>●  Record</source>
        <translation>●  記録</translation>
    </message>
    <message>
        <source>Logging %1:%2:%3</source>
        <translation>記録中 %1:%2:%3</translation>
    </message>
    <message>
        <source>Sound level log</source>
        <translation>音圧レベルのログ</translation>
    </message>
    <message>
        <source>Start the measurement (▶ Measure) with at least one input set to &quot;Measurement mic&quot; first.</source>
        <translation>先に、少なくとも 1 つの入力を「測定用マイク」にして測定を開始（▶ 測定）してください。</translation>
    </message>
    <message>
        <source>Logging stopped (the inputs changed). The log was saved.</source>
        <translation>記録を停止しました（入力が変わりました）。ログは保存しました。</translation>
    </message>
    <message>
        <source>%1 s</source>
        <translation>%1 秒</translation>
    </message>
    <message>
        <source>%1 h</source>
        <translation>%1 時間</translation>
    </message>
    <message>
        <source>%1 min</source>
        <translation>%1 分</translation>
    </message>
    <message>
        <source>Last %1</source>
        <translation>直近 %1</translation>
    </message>
    <message>
        <source>Since the start</source>
        <translation>開始から</translation>
    </message>
    <message>
        <source>%1-weighted</source>
        <translation>%1 特性</translation>
    </message>
    <message>
        <source>%1 · Fast</source>
        <translation>%1 · Fast</translation>
    </message>
    <message>
        <source>%1 · Slow</source>
        <translation>%1 · Slow</translation>
    </message>
    <message>
        <source>%1 · Peak (highest)</source>
        <translation>%1 · ピーク（最高値）</translation>
    </message>
    <message>
        <source>%1 · Maximum (Fast)</source>
        <translation>%1 · 最大（Fast）</translation>
    </message>
    <message>
        <source>%1 · Minimum (Fast)</source>
        <translation>%1 · 最小（Fast）</translation>
    </message>
    <message>
        <source>%1 · Leq · %2</source>
        <translation>%1 · Leq · %2</translation>
    </message>
    <message>
        <source>Edit</source>
        <translation>編集</translation>
    </message>
    <message>
        <source>Measuring for %1</source>
        <translation>測定時間 %1</translation>
    </message>
    <message>
        <source>Overload during this measurement: %1</source>
        <translation>この測定中に過負荷：%1</translation>
    </message>
    <message>
        <source>Not a measurement mic now</source>
        <translation>現在は測定用マイクではありません</translation>
    </message>
    <message>
        <source>Snapshot: %1</source>
        <translation>スナップショット：%1</translation>
    </message>
    <message>
        <source>SPL not calibrated</source>
        <translation>SPL 未校正</translation>
    </message>
    <message>
        <source>Filling: %1 of %2</source>
        <translation>蓄積中：%2 のうち %1</translation>
    </message>
    <message>
        <source>Overload</source>
        <translation>過負荷</translation>
    </message>
    <message>
        <source>Difference from the snapshot</source>
        <translation>スナップショットとの差</translation>
    </message>
    <message>
        <source>Snapshot</source>
        <translation>スナップショット</translation>
    </message>
    <message>
        <source>Not in the snapshot</source>
        <translation>スナップショットにありません</translation>
    </message>
    <message>
        <source>Max %1</source>
        <translation>最大 %1</translation>
    </message>
    <message>
        <source>Open the meters with all their buttons, or fold them to one line each.</source>
        <translation>メーターをすべてのボタン付きで開くか、1 行ずつに畳みます。</translation>
    </message>
    <message>
        <source>Press ▶ Measure with at least one input set to &quot;Measurement mic&quot; (I/O setup) to see the sound level.</source>
        <translation>音圧レベルを見るには、少なくとも 1 つの入力を「測定用マイク」（I/O設定）にして ▶ 測定 を押してください。</translation>
    </message>
    <message>
        <source>No meters. Press &quot;＋ Add a meter&quot;.</source>
        <translation>メーターがありません。「＋ メーターを追加」を押してください。</translation>
    </message>
    <message>
        <source>1/1 octave</source>
        <translation>1/1 オクターブ</translation>
    </message>
    <message>
        <source>1/3 octave</source>
        <translation>1/3 オクターブ</translation>
    </message>
    <message>
        <source>Level over time: L%1F  (%2)</source>
        <translation>レベルの時間変化：L%1F  (%2)</translation>
    </message>
    <message>
        <source>1/3 octave bands: %1-weighted  (%2)</source>
        <translation>1/3 オクターブバンド：%1 特性  (%2)</translation>
    </message>
    <message>
        <source>Octave bands: %1-weighted  (%2)</source>
        <translation>オクターブバンド：%1 特性  (%2)</translation>
    </message>
    <message>
        <source>Long trend: L%1eq per %2  (%3)</source>
        <translation>長時間トレンド：%2 ごとの L%1eq  (%3)</translation>
    </message>
    <message>
        <source>The long trend starts after the first seconds of measuring.</source>
        <translation>長時間トレンドは測定開始から数秒後に表示されます。</translation>
    </message>
    <message>
        <source>L%1eq &lt;b&gt;%2&lt;/b&gt; &amp;nbsp; Max &lt;b&gt;%3&lt;/b&gt; &amp;nbsp; L10 &lt;b&gt;%4&lt;/b&gt; &amp;nbsp; L50 &lt;b&gt;%5&lt;/b&gt; &amp;nbsp; L90 &lt;b&gt;%6&lt;/b&gt;</source>
        <translation>L%1eq &lt;b&gt;%2&lt;/b&gt; &amp;nbsp; 最大 &lt;b&gt;%3&lt;/b&gt; &amp;nbsp; L10 &lt;b&gt;%4&lt;/b&gt; &amp;nbsp; L50 &lt;b&gt;%5&lt;/b&gt; &amp;nbsp; L90 &lt;b&gt;%6&lt;/b&gt;</translation>
    </message>
    <message>
        <source>Statistics of the long trend appear after the first seconds of measuring.</source>
        <translation>長時間トレンドの統計は測定開始から数秒後に表示されます。</translation>
    </message>
    <message>
        <source>Over the last %1 (%2):</source>
        <translation>直近 %1（%2）：</translation>
    </message>
    <message>
        <source>Long trend: statistics over the last %1 (%2)</source>
        <translation>長時間トレンド：直近 %1 の統計（%2）</translation>
    </message>
    <message>
        <source>Max</source>
        <translation>最大</translation>
    </message>
    <message>
        <source>From the 1 s values of the long trend. L10, L50, L90: the level exceeded 10, 50 and 90 % of the time. Max: the highest Fast level.</source>
        <translation>長時間トレンドの 1 秒ごとの値から。L10、L50、L90：時間の 10、50、90 % で超えたレベル。最大：Fast レベルの最高値。</translation>
    </message>
    <message>
        <source>Sound level meters</source>
        <translation>騒音計</translation>
    </message>
    <message>
        <source>Sound level graph</source>
        <translation>音圧レベルのグラフ</translation>
    </message>
    <message>
        <source>Level over time</source>
        <translation>レベルの時間変化</translation>
    </message>
    <message>
        <source>Octave bands</source>
        <translation>オクターブバンド</translation>
    </message>
    <message>
        <source>Time shown</source>
        <translation>表示時間</translation>
    </message>
    <message>
        <source>Long trend</source>
        <translation>長時間トレンド</translation>
    </message>
    <message>
        <source>Bands</source>
        <translation>バンド</translation>
    </message>
    <message>
        <source>Press ▶ Measure to see the level.</source>
        <translation>レベルを見るには ▶ 測定 を押してください。</translation>
    </message>
    <message>
        <source>Press ▶ Measure to see the octave band levels.</source>
        <translation>オクターブバンドのレベルを見るには ▶ 測定 を押してください。</translation>
    </message>
    <message>
        <source>Sound level</source>
        <translation>音圧レベル</translation>
    </message>
    <message>
        <source>Measuring time: %1 (since the last reset)</source>
        <translation>測定時間：%1（最後のリセット以降）</translation>
    </message>
    <message>
        <source>Overload: none</source>
        <translation>過負荷：なし</translation>
    </message>
    <message>
        <source>A sound level log is being recorded (interval %1).</source>
        <translation>音圧レベルのログを記録中です（間隔 %1）。</translation>
    </message>
    <message>
        <source>dB SPL (calibration %1 dB at 0 dBFS)</source>
        <translation>dB SPL（校正：0 dBFS で %1 dB）</translation>
    </message>
    <message>
        <source>dBFS (SPL not calibrated)</source>
        <translation>dBFS（SPL 未校正）</translation>
    </message>
    <message>
        <source>%1: %2</source>
        <translation>%1：%2</translation>
    </message>
    <message>
        <source>All readings</source>
        <translation>すべての値</translation>
    </message>
    <message>
        <source>L%1%2 · %3</source>
        <translation>L%1%2 · %3</translation>
    </message>
    <message>
        <source>F = Fast, S = Slow: the value at the time of the report. eq, max, min and peak: since the last reset.</source>
        <translation>F = Fast、S = Slow：レポート作成時点の値です。eq、max、min、peak：最後のリセット以降の値です。</translation>
    </message>
    <message>
        <source>Meters on the screen</source>
        <translation>画面のメーター</translation>
    </message>
    <message>
        <source>Value</source>
        <translation>値</translation>
    </message>
    <message>
        <source>Band levels</source>
        <translation>バンドレベル</translation>
    </message>
    <message>
        <source>Octave band levels, %1-weighted (%2)</source>
        <translation>オクターブバンドレベル、%1 特性（%2）</translation>
    </message>
    <message>
        <source>1/3 octave band levels, %1-weighted (%2)</source>
        <translation>1/3 オクターブバンドレベル、%1 特性（%2）</translation>
    </message>
    <message>
        <source>Band (Hz)</source>
        <translation>バンド (Hz)</translation>
    </message>
    <message>
        <source>Band levels with Slow averaging, at the time of the report.</source>
        <translation>Slow 平均のバンドレベルで、レポート作成時点の値です。</translation>
    </message>
    <message>
        <source>Save elsewhere…</source>
        <translation>別の場所に保存…</translation>
    </message>
    <message>
        <source>Save the log that could not be saved in another place.</source>
        <translation>保存できなかったログを別の場所に保存します。</translation>
    </message>
    <message>
        <source>The last sound level log is not saved yet. Free space on the disk, or save it elsewhere (&quot;Save elsewhere…&quot; on the sound level screen), first.</source>
        <translation>前回の音圧レベルのログがまだ保存されていません。先にディスクの空きを作るか、別の場所に保存してください（音圧レベル画面の「別の場所に保存…」）。</translation>
    </message>
    <message>
        <source>%1 (continues %2)</source>
        <translation>%1（%2 の続き）</translation>
    </message>
    <message>
        <source>Save the sound level log elsewhere</source>
        <translation>音圧レベルのログを別の場所に保存</translation>
    </message>
    <message>
        <source>Sound level logs (*.zvspl)</source>
        <translation>音圧レベルのログ (*.zvspl)</translation>
    </message>
    <message>
        <source>The log was saved as %1.</source>
        <translation>ログを %1 として保存しました。</translation>
    </message>
    <message>
        <source>Logging stopped: the audio stopped. The log was saved.</source>
        <translation>記録を停止しました（オーディオが止まりました）。ログは保存しました。</translation>
    </message>
    <message>
        <source>The log is kept and saved again every minute. Free space on the disk, or save it elsewhere.</source>
        <translation>ログは保持され、1分ごとに保存を再試行します。ディスクの空きを作るか、別の場所に保存してください。</translation>
    </message>
    <message>
        <source>The last log could not be saved: it is kept until it is. Save it elsewhere, or throw it away and start a new log?</source>
        <translation>前回のログを保存できませんでした。保存できるまで保持しています。別の場所に保存しますか？それとも破棄して新しいログを始めますか？</translation>
    </message>
    <message>
        <source>Throw it away</source>
        <translation>破棄する</translation>
    </message>
</context>
<context>
    <name>zv::app::TimerDialog</name>
    <message>
        <source>Timer</source>
        <translation>タイマー</translation>
    </message>
    <message>
        <source>Measurement</source>
        <translation>測定</translation>
    </message>
    <message>
        <source>Interval</source>
        <translation>間隔</translation>
    </message>
    <message>
        <source>Number of times</source>
        <translation>回数</translation>
    </message>
    <message>
        <source>Start</source>
        <translation>開始</translation>
    </message>
    <message>
        <source>End</source>
        <translation>終了</translation>
    </message>
    <message>
        <source>Folder</source>
        <translation>フォルダー</translation>
    </message>
    <message>
        <source>Now</source>
        <translation>現在</translation>
    </message>
    <message>
        <source>Change…</source>
        <translation>変更…</translation>
    </message>
    <message>
        <source>Open the folder</source>
        <translation>フォルダーを開く</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>閉じる</translation>
    </message>
    <message>
        <source>Transfer function: capture traces</source>
        <translation>伝達関数：トレースをキャプチャ</translation>
    </message>
    <message>
        <source>Spectrum: save the band levels</source>
        <translation>スペクトル：バンドレベルを保存</translation>
    </message>
    <message>
        <source>Impulse response: measure again and again</source>
        <translation>インパルス応答：繰り返し測定</translation>
    </message>
    <message>
        <source>Sound level: record a log at set times</source>
        <translation>音圧レベル：決まった時刻にログを記録</translation>
    </message>
    <message numerus="yes">
        <source>Every %n second(s)</source>
        <translation>
            <numerusform>%n 秒ごと</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Every %n minute(s)</source>
        <translation>
            <numerusform>%n 分ごと</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Every %n hour(s)</source>
        <translation>
            <numerusform>%n 時間ごと</numerusform>
        </translation>
    </message>
    <message>
        <source>Every time, the 1/3 octave and octave band levels of every input are saved as one CSV file. The first one is one interval after the start.</source>
        <translation>毎回、すべての入力の 1/3 オクターブとオクターブのバンドレベルを 1 つの CSV ファイルに保存します。最初は開始から 1 間隔後です。</translation>
    </message>
    <message>
        <source>Every time, the present result of every shown measurement mic is added to the traces and saved as CSV. The first capture is one interval after the start.</source>
        <translation>毎回、表示中のすべての測定用マイクの今の結果をトレースに追加し、CSV で保存します。最初のキャプチャは開始から 1 間隔後です。</translation>
    </message>
    <message>
        <source>A sound level log, with the interval chosen on the Sound level tab, is started and stopped at these times. Open it afterwards with Logs… on that tab.</source>
        <translation>音圧レベルのログを、音圧レベルタブで選んだ間隔で、この時刻に開始・停止します。後でそのタブの ログ… から開いてください。</translation>
    </message>
    <message>
        <source>The impulse response is measured with the settings of its tab: the sweep (or noise) comes out of the loudspeakers every time. Each result is saved as WAV, and its values are added to one table (CSV). The first measurement starts at once.</source>
        <translation>インパルス応答をそのタブの設定で測定します：毎回スピーカーからスイープ（またはノイズ）が出ます。各結果を WAV で保存し、その値を 1 つの表（CSV）に追加します。最初の測定はすぐに始まります。</translation>
    </message>
    <message>
        <source>Folder for the timer</source>
        <translation>タイマーのフォルダー</translation>
    </message>
    <message>
        <source>■  Stop</source>
        <translation>■  停止</translation>
    </message>
    <message>
        <source>▶  Start</source>
        <translation>▶  開始</translation>
    </message>
    <message>
        <source>Not running</source>
        <translation>停止中</translation>
    </message>
    <message>
        <source>Saving in: %1</source>
        <translation>保存先：%1</translation>
    </message>
    <message numerus="yes">
        <source> time(s)</source>
        <translation>
            <numerusform> 回</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>zv::app::TracesPanel</name>
    <message>
        <source>No traces yet. Press &quot;＋ Capture&quot; to keep the current result for comparison.</source>
        <translation>まだトレースがありません。「＋ キャプチャ」を押すと、今の結果を比較用に残せます。</translation>
    </message>
    <message>
        <source>Import…</source>
        <translation>インポート…</translation>
    </message>
    <message>
        <source>Average / difference…</source>
        <translation>平均／差…</translation>
    </message>
    <message>
        <source>Click to rename.</source>
        <translation>クリックして名前を変更します。</translation>
    </message>
    <message>
        <source>Show</source>
        <translation>表示</translation>
    </message>
    <message>
        <source>Export…</source>
        <translation>エクスポート…</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>削除</translation>
    </message>
    <message>
        <source>delay %1 ms</source>
        <translation>ディレイ %1 ms</translation>
    </message>
    <message>
        <source>The change could not be saved: %1</source>
        <translation>変更を保存できませんでした：%1</translation>
    </message>
    <message>
        <source>Stored traces</source>
        <translation>保存したトレース</translation>
    </message>
    <message>
        <source>Delete trace</source>
        <translation>トレースの削除</translation>
    </message>
    <message>
        <source>Delete &quot;%1&quot;?</source>
        <translation>「%1」を削除しますか？</translation>
    </message>
    <message>
        <source>The trace could not be deleted: %1</source>
        <translation>トレースを削除できませんでした：%1</translation>
    </message>
    <message>
        <source>Import a trace</source>
        <translation>トレースのインポート</translation>
    </message>
    <message>
        <source>Text and CSV files (*.txt *.csv *.frd *.dat);;All files (*)</source>
        <translation>テキストと CSV ファイル (*.txt *.csv *.frd *.dat);;すべてのファイル (*)</translation>
    </message>
    <message>
        <source>The file could not be read: %1</source>
        <translation>ファイルを読み込めませんでした：%1</translation>
    </message>
    <message>
        <source>The trace could not be stored: %1</source>
        <translation>トレースを保存できませんでした：%1</translation>
    </message>
    <message>
        <source>CSV (*.csv)</source>
        <translation>CSV (*.csv)</translation>
    </message>
    <message>
        <source>Text (*.txt)</source>
        <translation>テキスト (*.txt)</translation>
    </message>
    <message>
        <source>Export the trace</source>
        <translation>トレースのエクスポート</translation>
    </message>
    <message>
        <source>The file could not be saved: %1</source>
        <translation>ファイルを保存できませんでした：%1</translation>
    </message>
    <message>
        <source>Average / difference</source>
        <translation>平均／差</translation>
    </message>
    <message>
        <source>Average of the ticked traces</source>
        <translation>チェックしたトレースの平均</translation>
    </message>
    <message>
        <source>Difference of two traces</source>
        <translation>2つのトレースの差</translation>
    </message>
    <message>
        <source>The result is added as a new trace. The difference shows how much the first trace is above the second (dB) at each frequency.</source>
        <translation>結果は新しいトレースとして追加されます。差は、各周波数で1つ目のトレースが2つ目よりどれだけ上にあるか（dB）を示します。</translation>
    </message>
    <message>
        <source>Add the trace</source>
        <translation>トレースを追加</translation>
    </message>
    <message>
        <source>Tick at least two traces.</source>
        <translation>トレースを2つ以上チェックしてください。</translation>
    </message>
    <message>
        <source>Choose two different traces.</source>
        <translation>異なる2つのトレースを選んでください。</translation>
    </message>
</context>
<context>
    <name>zv::app::TransferPanel</name>
    <message>
        <source>Smoothing</source>
        <translation>スムージング</translation>
    </message>
    <message>
        <source>Averaging</source>
        <translation>平均化</translation>
    </message>
    <message>
        <source>Delay</source>
        <translation>ディレイ</translation>
    </message>
    <message>
        <source>FFT size</source>
        <translation>FFT サイズ</translation>
    </message>
    <message>
        <source>Magnitude range</source>
        <translation>振幅の範囲</translation>
    </message>
    <message>
        <source>Graphs</source>
        <translation>グラフ</translation>
    </message>
    <message>
        <source>Restart average</source>
        <translation>平均をやり直す</translation>
    </message>
    <message>
        <source>Time the sound needs from the reference signal to the mic. The reference is delayed by this much so that both line up.</source>
        <translation>音がリファレンス信号からマイクに届くまでの時間です。リファレンスをこの時間だけ遅らせて両者をそろえます。</translation>
    </message>
    <message>
        <source>Auto</source>
        <translation>自動</translation>
    </message>
    <message>
        <source>Follow changes of the delay automatically (e.g. when the mic is moved).</source>
        <translation>ディレイの変化に自動で追従します（マイクを動かしたときなど）。</translation>
    </message>
    <message>
        <source>Find delay</source>
        <translation>ディレイを検出</translation>
    </message>
    <message>
        <source>Measure the delay between the reference signal and the mic now.</source>
        <translation>リファレンス信号とマイクの間のディレイをいま測ります。</translation>
    </message>
    <message>
        <source>Details</source>
        <translation>詳細</translation>
    </message>
    <message>
        <source>Phase</source>
        <translation>位相</translation>
    </message>
    <message>
        <source>Coherence</source>
        <translation>コヒーレンス</translation>
    </message>
    <message>
        <source>How reliable the result is at each frequency (100 % = fully reliable). Low values mean noise, reverberation or a missing signal.</source>
        <translation>各周波数で結果がどれだけ信頼できるかです（100 % は完全に信頼できる）。値が低いのは、ノイズ、残響、信号の不足が原因です。</translation>
    </message>
    <message>
        <source>Coherence on magnitude</source>
        <translation>振幅にコヒーレンス</translation>
    </message>
    <message>
        <source>RTA</source>
        <translation>RTA</translation>
    </message>
    <message>
        <source>Shows the spectrum (RTA) of the inputs under the transfer graphs.</source>
        <translation>伝達関数のグラフの下に入力のスペクトル（RTA）を表示します。</translation>
    </message>
    <message>
        <source>Impulse response</source>
        <translation>インパルス応答</translation>
    </message>
    <message>
        <source>%1 ms</source>
        <translation>%1 ms</translation>
    </message>
    <message>
        <source>Impulse response (after the delay)</source>
        <translation>インパルス応答（ディレイ補正後）</translation>
    </message>
    <message>
        <source>Transfer function: magnitude</source>
        <translation>伝達関数：振幅</translation>
    </message>
    <message>
        <source>Transfer function: phase</source>
        <translation>伝達関数：位相</translation>
    </message>
    <message>
        <source>Transfer function: coherence</source>
        <translation>伝達関数：コヒーレンス</translation>
    </message>
    <message>
        <source>Transfer function: impulse response</source>
        <translation>伝達関数：インパルス応答</translation>
    </message>
    <message>
        <source>Transfer function: spectrum (RTA)</source>
        <translation>伝達関数：スペクトル（RTA）</translation>
    </message>
    <message>
        <source>1/%1 octave</source>
        <translation>1/%1 オクターブ</translation>
    </message>
    <message>
        <source>None</source>
        <translation>なし</translation>
    </message>
    <message>
        <source>Short (0.25 s)</source>
        <translation>短い（0.25 秒）</translation>
    </message>
    <message>
        <source>Medium (1 s)</source>
        <translation>中（1 秒）</translation>
    </message>
    <message>
        <source>Long (4 s)</source>
        <translation>長い（4 秒）</translation>
    </message>
    <message numerus="yes">
        <source>Last %n frame(s)</source>
        <translation>
            <numerusform>直近 %n フレーム</numerusform>
        </translation>
    </message>
    <message>
        <source>Until reset</source>
        <translation>リセットまで</translation>
    </message>
    <message>
        <source>±%1 dB</source>
        <translation>±%1 dB</translation>
    </message>
    <message>
        <source>Transfer function: the reference input (%1) receives almost no signal (%2 dBFS), so the graphs mean nothing. Connect the signal that goes to the speaker also to this input (a loopback cable from the output, or the mixer&apos;s send), and start the signal generator.</source>
        <translation>伝達関数：リファレンス入力（%1）にほとんど信号が来ていません（%2 dBFS）。このままではグラフに意味がありません。スピーカーに送っている信号をこの入力にもつないで（出力からのループバックケーブル、またはミキサーのセンド）、シグナルジェネレーターを開始してください。</translation>
    </message>
    <message>
        <source>Transfer function: the coherence is very low (%1 %), so the graphs are not reliable. The mic does not hear the reference signal: check that the speaker plays it, that the mic and the reference are the right inputs, and that the delay is found.</source>
        <translation>伝達関数：コヒーレンスが非常に低く（%1 %）、グラフは信頼できません。マイクにリファレンス信号の音が届いていません。スピーカーから信号が出ているか、マイクとリファレンスの入力が正しいか、ディレイが見つかっているかを確認してください。</translation>
    </message>
    <message>
        <source>To measure a transfer function, set one input to &quot;Reference signal&quot; and at least one to &quot;Measurement mic&quot; in I/O setup.</source>
        <translation>伝達関数を測るには、I/O設定で1つの入力を「リファレンス信号」に、少なくとも1つの入力を「測定用マイク」にしてください。</translation>
    </message>
    <message>
        <source>Waiting for sound. Press ▶ Generate in the signal generator.</source>
        <translation>音を待っています。シグナルジェネレーターの ▶ 発生 を押してください。</translation>
    </message>
    <message>
        <source>Magnitude: live − snapshot</source>
        <translation>振幅：ライブ − スナップショット</translation>
    </message>
    <message>
        <source>Magnitude</source>
        <translation>振幅</translation>
    </message>
    <message>
        <source>Phase: live − snapshot</source>
        <translation>位相：ライブ − スナップショット</translation>
    </message>
    <message>
        <source>Spectrum (RTA)</source>
        <translation>スペクトル（RTA）</translation>
    </message>
    <message>
        <source>The trace could not be written.</source>
        <translation>トレースを書き込めませんでした。</translation>
    </message>
    <message>
        <source>The result could not be stored in the data folder: %1</source>
        <translation>結果をデータフォルダーに保存できませんでした：%1</translation>
    </message>
    <message>
        <source>Some results could not be stored in the data folder: %1</source>
        <translation>一部の結果をデータフォルダーに保存できませんでした：%1</translation>
    </message>
    <message>
        <source>Capture</source>
        <translation>キャプチャ</translation>
    </message>
    <message>
        <source>There is no result to capture yet. Start the measurement and the signal generator first.</source>
        <translation>キャプチャできる結果がまだありません。先に測定とシグナルジェネレーターを開始してください。</translation>
    </message>
    <message>
        <source>not found</source>
        <translation>未検出</translation>
    </message>
    <message>
        <source>Draws the coherence on the magnitude graph too (dashed, right-hand axis 0–100 %).</source>
        <translation>振幅グラフにもコヒーレンスを描きます（破線、右側の軸 0–100 %）。</translation>
    </message>
    <message>
        <source>Transfer function</source>
        <translation>伝達関数</translation>
    </message>
    <message>
        <source>none</source>
        <translation>なし</translation>
    </message>
    <message>
        <source>Reference signal: %1</source>
        <translation>リファレンス信号：%1</translation>
    </message>
    <message>
        <source>Smoothing: %1 · Averaging: %2 · FFT size: %3</source>
        <translation>スムージング：%1 · 平均化：%2 · FFT サイズ：%3</translation>
    </message>
    <message>
        <source>Delay: %1</source>
        <translation>ディレイ：%1</translation>
    </message>
    <message>
        <source>followed automatically</source>
        <translation>自動で追従</translation>
    </message>
    <message>
        <source>fixed</source>
        <translation>固定</translation>
    </message>
    <message>
        <source>%1 (present result)</source>
        <translation>%1（現在の結果）</translation>
    </message>
    <message>
        <source>%1: delay %2 ms · %3 frames averaged · %4%5</source>
        <translation>%1：ディレイ %2 ms · 平均 %3 フレーム · %4%5</translation>
    </message>
    <message>
        <source>no microphone registered</source>
        <translation>登録されたマイクなし</translation>
    </message>
    <message>
        <source>Time of the values: the traces shown (measured at the time in the table of traces).</source>
        <translation>値の時間：表示中のトレース（トレースの表の日時に測定）。</translation>
    </message>
    <message>
        <source>Traces shown</source>
        <translation>表示中のトレース</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>名前</translation>
    </message>
    <message>
        <source>Measured</source>
        <translation>測定日時</translation>
    </message>
    <message>
        <source>Microphone</source>
        <translation>マイク</translation>
    </message>
    <message>
        <source>Calibration</source>
        <translation>校正</translation>
    </message>
    <message>
        <source>Delay (ms)</source>
        <translation>ディレイ (ms)</translation>
    </message>
    <message>
        <source>Frames</source>
        <translation>フレーム数</translation>
    </message>
    <message>
        <source>Magnitude per octave band (dB)</source>
        <translation>オクターブバンドごとの振幅 (dB)</translation>
    </message>
    <message>
        <source>Band (Hz)</source>
        <translation>バンド (Hz)</translation>
    </message>
    <message>
        <source>%1: values per 1/3 octave band</source>
        <translation>%1：1/3 オクターブバンドごとの値</translation>
    </message>
    <message>
        <source>Magnitude (dB)</source>
        <translation>振幅 (dB)</translation>
    </message>
    <message>
        <source>Phase (°)</source>
        <translation>位相 (°)</translation>
    </message>
    <message>
        <source>Magnitude: power average of the frequency response in the band, after the microphone correction. Phase: of the sum in the band. Coherence: mean in the band (1 = fully explained by the reference).</source>
        <translation>振幅：マイク補正後の周波数特性のバンド内パワー平均。位相：バンド内の和の位相。コヒーレンス：バンド内の平均（1 = リファレンスで完全に説明できる）。</translation>
    </message>
    <message>
        <source>There is no trace library to store the result in.</source>
        <translation>結果を保存するトレースライブラリーがありません。</translation>
    </message>
    <message>
        <source>reflection +%1 dB</source>
        <translation>反射 +%1 dB</translation>
    </message>
    <message>
        <source>A reflection after the direct sound arrives stronger than the direct sound itself (the direct path is shadowed or the loudspeaker points away). The delay is that of the direct sound; aligning on the reflection would be wrong.</source>
        <translation>直接音の後の反射が、直接音そのものより強く届いています（直接音の経路が遮られているか、スピーカーが別の方向を向いています）。ディレイは直接音のものです。反射に合わせると誤った調整になります。</translation>
    </message>
</context>
<context>
    <name>zv::app::TransferReadout</name>
    <message>
        <source>Mic level</source>
        <translation>マイクのレベル</translation>
    </message>
    <message>
        <source>Reference level</source>
        <translation>リファレンス</translation>
    </message>
    <message>
        <source>Delay</source>
        <translation>ディレイ</translation>
    </message>
    <message>
        <source>Point at a graph to read its values here.</source>
        <translation>グラフにマウスを重ねると、ここに値が表示されます。</translation>
    </message>
</context>
<context>
    <name>zv::app::WaterfallView</name>
    <message>
        <source>Colour = time after the start (ms)</source>
        <translation>色 = 開始からの時間（ms）</translation>
    </message>
</context>
<context>
    <name>zv::app::WebCertificate</name>
    <message>
        <source>The file could not be written completely.</source>
        <translation>ファイルを最後まで書き込めませんでした。</translation>
    </message>
    <message>
        <source>The folder %1 could not be made.</source>
        <translation>フォルダー %1 を作成できませんでした。</translation>
    </message>
    <message>
        <source>%1 is not this user&apos;s own folder (it is a link, a file or another user&apos;s folder).</source>
        <translation>%1 はこのユーザー自身のフォルダーではありません（リンク、ファイル、またはほかのユーザーのフォルダーです）。</translation>
    </message>
    <message>
        <source>Other users can change the folder %1. Remove it, and the web viewer makes a new one.</source>
        <translation>フォルダー %1 はほかのユーザーが変更できます。このフォルダーを削除すると、Webビューアーが新しく作ります。</translation>
    </message>
    <message>
        <source>%1 could not be moved to %2: %3</source>
        <translation>%1 を %2 へ移動できませんでした：%3</translation>
    </message>
</context>
<context>
    <name>zv::app::WebViewerDialog</name>
    <message>
        <source>The temporary firewall permission was not removed: %1</source>
        <translation>一時的なファイアウォールの許可を削除できませんでした：%1</translation>
    </message>
    <message>
        <source>The certificate for HTTPS could not be made: %1</source>
        <translation>HTTPS用の証明書を作成できませんでした：%1</translation>
    </message>
    <message>
        <source>The web viewer could not start on port %1: %2. Choose another port.</source>
        <translation>ポート %1 でWebビューアーを開始できませんでした：%2。別のポートを選んでください。</translation>
    </message>
    <message>
        <source>■  Stop</source>
        <translation>■  停止</translation>
    </message>
    <message>
        <source>▶  Start</source>
        <translation>▶  開始</translation>
    </message>
    <message>
        <source>Self-signed. SHA-256: %1</source>
        <translation>自己署名。SHA-256：%1</translation>
    </message>
    <message numerus="yes">
        <source>%n browser(s)</source>
        <translation>
            <numerusform>%n 台のブラウザー</numerusform>
        </translation>
    </message>
    <message>
        <source>This computer has no network address: connect it to a network.</source>
        <translation>このコンピューターにはネットワークアドレスがありません。ネットワークに接続してください。</translation>
    </message>
    <message>
        <source>Open the address in a browser on the same network, or scan the QR code. The browser warns once about the certificate: continue to the page. The web viewer stops when Orvane closes.</source>
        <translation>同じネットワークにあるブラウザーでアドレスを開くか、QRコードを読み取ってください。ブラウザーが証明書について一度警告するので、そのままページへ進みます。Orvaneを終了するとWebビューアーは止まります。</translation>
    </message>
    <message>
        <source>Off. Nobody can see the measurement from another device.</source>
        <translation>オフ。ほかの機器から測定を見ることはできません。</translation>
    </message>
    <message>
        <source>Not allowed by Orvane. If Windows asked and you allowed it, nothing more is needed.</source>
        <translation>Orvaneでは許可していません。Windowsに確認されて許可した場合は、これ以上何も必要ありません。</translation>
    </message>
    <message>
        <source>Allowed until the web viewer stops (all networks).</source>
        <translation>Webビューアーが止まるまで許可（すべてのネットワーク）。</translation>
    </message>
    <message>
        <source>Always allowed (private and domain networks).</source>
        <translation>常に許可（プライベートとドメインのネットワーク）。</translation>
    </message>
    <message>
        <source>Web viewer</source>
        <translation>Webビューアー</translation>
    </message>
    <message>
        <source>See the sound level, the spectrum and the transfer function in a browser on a phone, tablet or computer on the same network (LAN), and capture traces or start a log from there. The signal generator and the measurement are only controlled here.</source>
        <translation>同じネットワーク（LAN）にあるスマートフォン、タブレット、コンピューターのブラウザーで音圧レベル、スペクトル、伝達関数を見て、そこからトレースのキャプチャやログの開始ができます。シグナルジェネレーターと測定はここでだけ操作します。</translation>
    </message>
    <message>
        <source>Port</source>
        <translation>ポート</translation>
    </message>
    <message>
        <source>Connection code</source>
        <translation>接続コード</translation>
    </message>
    <message>
        <source>Address</source>
        <translation>アドレス</translation>
    </message>
    <message>
        <source>Looking now</source>
        <translation>閲覧中</translation>
    </message>
    <message>
        <source>Certificate</source>
        <translation>証明書</translation>
    </message>
    <message>
        <source>Windows firewall</source>
        <translation>Windowsファイアウォール</translation>
    </message>
    <message>
        <source>Allow for now</source>
        <translation>今だけ許可</translation>
    </message>
    <message>
        <source>Lets browsers in until the web viewer stops. Windows asks for administrator rights.</source>
        <translation>Webビューアーが止まるまでブラウザーの接続を許可します。Windowsが管理者の権限を求めます。</translation>
    </message>
    <message>
        <source>Always allow</source>
        <translation>常に許可</translation>
    </message>
    <message>
        <source>Lets browsers in on private networks from now on. Windows asks for administrator rights.</source>
        <translation>今後、プライベートネットワークからのブラウザーの接続を許可します。Windowsが管理者の権限を求めます。</translation>
    </message>
    <message>
        <source>Remove permission</source>
        <translation>許可を削除</translation>
    </message>
    <message>
        <source>Removes the firewall rule of Orvane. Windows asks for administrator rights.</source>
        <translation>Orvaneのファイアウォール規則を削除します。Windowsが管理者の権限を求めます。</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>閉じる</translation>
    </message>
    <message>
        <source>This computer has no private network address: the web viewer can be used only from this computer. Connect it to a local network to reach it from a phone.</source>
        <translation>このコンピューターにはプライベートネットワークのアドレスがありません。Webビューアーはこのコンピューターからしか使えません。スマートフォンから使うには、ローカルネットワークに接続してください。</translation>
    </message>
</context>
<context>
    <name>zv::app::firewall</name>
    <message>
        <source>This system has no firewall that Orvane can change.</source>
        <translation>このシステムには Orvane が変更できるファイアウォールがありません。</translation>
    </message>
    <message>
        <source>Orvane&apos;s location (%1) contains a character that cannot be used in a firewall command. Install Orvane in a folder without &quot;, %, ! or line breaks in its name.</source>
        <translation>Orvane の場所（%1）に、ファイアウォールのコマンドで使えない文字が含まれています。名前に &quot;、%、! や改行を含まないフォルダーに Orvane をインストールしてください。</translation>
    </message>
</context>
<context>
    <name>zv::app::tracetools</name>
    <message>
        <source>No frequency and level columns were found.</source>
        <translation>周波数とレベルの列が見つかりませんでした。</translation>
    </message>
    <message>
        <source>Imported from %1</source>
        <translation>%1 からインポート</translation>
    </message>
    <message numerus="yes">
        <source>Average of %n trace(s)</source>
        <translation>
            <numerusform>%n 本のトレースの平均</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>zv::app::wav</name>
    <message>
        <source>The sample rate %1 Hz cannot be used (%2 to %3 Hz).</source>
        <translation>サンプルレート %1 Hz は使えません（%2～%3 Hz）。</translation>
    </message>
    <message>
        <source>The file is larger than 2 GiB and is not read.</source>
        <translation>ファイルが 2 GiB を超えるため読み込みません。</translation>
    </message>
    <message>
        <source>This is not a WAV file.</source>
        <translation>WAVファイルではありません。</translation>
    </message>
    <message>
        <source>The WAV file has no audio data.</source>
        <translation>WAVファイルに音声データがありません。</translation>
    </message>
    <message>
        <source>This kind of WAV file cannot be read (%1-bit, format %2).</source>
        <translation>この種類のWAVファイルは読み込めません（%1 ビット、フォーマット %2）。</translation>
    </message>
    <message>
        <source>The response is longer than %1 s.</source>
        <translation>応答が %1 秒より長いです。</translation>
    </message>
    <message>
        <source>The response is too long for a WAV file.</source>
        <translation>応答が長すぎてWAVファイルに保存できません。</translation>
    </message>
    <message>
        <source>The WAV file is cut short: %1 s of its audio are missing (%2 of %3 bytes are there).</source>
        <translation>WAV ファイルが途中で切れています：音声の %1 秒分が欠けています（%3 バイト中 %2 バイトのみ）。</translation>
    </message>
</context>
</TS>
