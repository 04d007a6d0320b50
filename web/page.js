// The page's side of the web machine: the canvas, the text panel, the speaker, the kept
// files, fullscreen and the end of the program. The program calls these through `pelkoPage`;
// the page sets the program up in `Module` (see index.html) before it loads.
'use strict';

var pelkoPage = (function () {
  const canvas = document.getElementById('canvas');
  const ctx2d = canvas && canvas.getContext ? canvas.getContext('2d', { alpha: false }) : null;
  const text = document.getElementById('text');
  const screen = document.getElementById('screen');
  // The speaker: a square wave at a quarter of full scale, faded in and out over a
  // millisecond so that starting and stopping never click.
  const LEVEL = 0.25, FADE = 0.001;
  let audio = null, osc = null, gain = null;
  let lastEnd = -1;        // where the last tone handed over ends (audio clock seconds)

  const page = {
    retraces: 0,           // retraces the program has passed
    frames: 0,             // pictures shown on the canvas
    firstFrameAt: null,    // performance.now() of the first picture that was not all black
    status: null,          // the program's exit status once it ended
    keptStores: 0,         // times the kept files reached the browser's storage
    storing: false,

    hasCanvas() { return ctx2d !== null; },

    present(heap, rgba, w, h) {
      const pixels = new Uint8ClampedArray(heap.buffer, rgba, w * h * 4);
      ctx2d.putImageData(new ImageData(pixels, w, h), 0, 0);
      page.frames++;
      if (page.firstFrameAt === null) {
        for (let i = 0; i < pixels.length; i += 4)
          if (pixels[i] | pixels[i + 1] | pixels[i + 2]) { page.firstFrameAt = performance.now(); break; }
      }
    },

    print(line) { text.textContent += line + '\n'; text.scrollTop = text.scrollHeight; },
    clearText() { text.textContent = ''; },

    countRetrace() { page.retraces++; },

    // Sound starts with the player's first key or click, as browsers require.
    startAudio() {
      const Context = window.AudioContext || window.webkitAudioContext;
      if (!Context) return;
      if (!audio) {
        audio = new Context();
        osc = audio.createOscillator();
        osc.type = 'square';
        gain = audio.createGain();
        gain.gain.value = 0;
        osc.connect(gain).connect(audio.destination);
        osc.start();
      }
      if (audio.state === 'suspended' && !document.hidden) audio.resume();
    },
    audioState() { return audio ? audio.state : 'none'; },
    audioTime() { return audio ? audio.currentTime : -1; },

    // Tones as [frequency, start, end] triples on the audio clock; `replace` drops what was
    // handed over before and plays these from now.
    playTones(tones, replace) {
      if (!audio) return;
      const now = audio.currentTime, g = gain.gain, f = osc.frequency;
      if (replace) {
        const sounding = lastEnd > now;
        hold(g, now); hold(f, now);
        lastEnd = sounding ? now : -1;
      }
      for (let i = 0; i < tones.length; i += 3) {
        const start = Math.max(tones[i + 1], now), end = tones[i + 2];
        if (end <= start) continue;
        f.setValueAtTime(tones[i], start);
        if (Math.abs(start - lastEnd) < 1e-6) {
          g.cancelScheduledValues(start);  // no fade between tones that follow each other
        } else {
          g.setValueAtTime(0, start);
          g.linearRampToValueAtTime(LEVEL, start + FADE);
        }
        g.setValueAtTime(LEVEL, end);
        g.linearRampToValueAtTime(0, end + FADE);
        lastEnd = end;
      }
    },
    silence() {
      if (!audio) return;
      const now = audio.currentTime;
      hold(gain.gain, now);
      gain.gain.linearRampToValueAtTime(0, now + FADE);
      lastEnd = -1;
    },

    // The kept files' folder goes to IndexedDB; a store asked for while one runs follows it.
    storeKeptFiles() {
      if (page.storing) { page.storeAgain = true; return; }
      page.storing = true;
      FS.syncfs(false, function (err) {
        page.storing = false;
        if (err) page.print('THE SCORES COULD NOT BE KEPT IN THIS BROWSER: ' + err);
        else page.keptStores++;
        if (page.storeAgain) { page.storeAgain = false; page.storeKeptFiles(); }
      });
    },

    toggleFullscreen() {
      if (document.fullscreenElement) document.exitFullscreen();
      else if (screen.requestFullscreen) screen.requestFullscreen().catch(function () {});
    },

    ended(status) {
      page.status = status;
      page.silence();
      document.getElementById('ended').hidden = false;
    },
  };

  function hold(param, t) {
    if (param.cancelAndHoldAtTime) { param.cancelAndHoldAtTime(t); return; }
    const v = param.value;
    param.cancelScheduledValues(t);
    param.setValueAtTime(v, t);
  }

  // A key or click is the gesture that lets sound start. These run before the program's own
  // key handling, inside the browser's event.
  for (const type of ['keydown', 'mousedown', 'touchstart'])
    window.addEventListener(type, page.startAudio, { capture: true });
  // A hidden tab pauses the game (the program waits) and the speaker.
  document.addEventListener('visibilitychange', function () {
    if (!audio) return;
    if (document.hidden) audio.suspend(); else audio.resume();
  });
  document.getElementById('fullscreen').addEventListener('click', page.toggleFullscreen);
  document.getElementById('again').addEventListener('click', function () { location.reload(); });
  return page;
})();
