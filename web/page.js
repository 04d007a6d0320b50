// The page's side of the web machine: the canvas, the text panel, the speaker with its volume,
// the kept files, fullscreen, the gamepads, the on-screen touch controls and the end of the
// program. The program calls these through `pelkoPage`; the page sets the program up in
// `Module` (see index.html) before it loads, and the touch controls call the program's
// exported pelko_page_* functions.
'use strict';

var pelkoPage = (function () {
  const canvas = document.getElementById('canvas');
  const ctx2d = canvas && canvas.getContext ? canvas.getContext('2d', { alpha: false }) : null;
  const text = document.getElementById('text');
  const screen = document.getElementById('screen');
  // The speaker: a square wave at a quarter of full scale, faded in and out over a
  // millisecond so that starting and stopping never click; the player's volume and mute
  // scale it after that, gliding over a few milliseconds.
  const LEVEL = 0.25, FADE = 0.001, GLIDE = 0.01;
  let audio = null, osc = null, gain = null, master = null;
  // The page's own settings, kept in the browser's storage.
  const SETTINGS = 'pelko100.page';
  const settings = Object.assign({ volume: 100, muted: false }, readSettings());
  let lastEnd = -1;        // where the last tone handed over ends (audio clock seconds)

  const page = {
    retraces: 0,           // retraces the program has passed
    frames: 0,             // pictures shown on the canvas
    rowsSent: 0,           // picture rows those sent to the canvas
    presentMs: 0,          // milliseconds spent sending them
    firstFrameAt: null,    // performance.now() of the first picture that was not all black
    status: null,          // the program's exit status once it ended
    keptStores: 0,         // times the kept files reached the browser's storage
    storing: false,
    paused: false,         // the program waits in its pause (a tap lets it go)
    waiting: false,        // the program waits for a key (the letter pad is offered)
    touchLatencies: [],    // milliseconds from a touch on a control to the next retrace of the game

    hasCanvas() { return ctx2d !== null; },

    // Rows y .. y + rows - 1 of the program's picture go to the canvas; the rest stands.
    present(heap, rgba, w, h, y, rows) {
      const pixels = new Uint8ClampedArray(heap.buffer, rgba, w * h * 4);
      const start = performance.now();
      ctx2d.putImageData(new ImageData(pixels, w, h), 0, 0, 0, y, w, rows);
      page.presentMs += performance.now() - start;
      page.frames++;
      page.rowsSent += rows;
      if (page.firstFrameAt === null) {
        for (let i = y * w * 4; i < (y + rows) * w * 4; i += 4)
          if (pixels[i] | pixels[i + 1] | pixels[i + 2]) { page.firstFrameAt = performance.now(); break; }
      }
    },

    print(line) { text.textContent += line + '\n'; text.scrollTop = text.scrollHeight; },
    clearText() { text.textContent = ''; },

    countRetrace() {
      page.retraces++;
      if (touchAt !== null) { page.touchLatencies.push(performance.now() - touchAt); touchAt = null; }
    },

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
        master = audio.createGain();
        master.gain.value = loudness();
        osc.connect(gain).connect(master).connect(audio.destination);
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

    // The speaker's volume (0 to 100) and mute, kept with the page's settings.
    setVolume(volume) {
      settings.volume = Math.max(0, Math.min(100, Math.round(Number(volume) || 0)));
      applyLoudness();
    },
    setMuted(muted) {
      settings.muted = !!muted;
      applyLoudness();
    },

    // Gamepads of the standard mapping: for each (at most `max`), its number, its 17 button
    // values and its 4 axes, written as doubles into the program's memory from `at` on.
    readGamepads(heap, at, max) {
      const pads = navigator.getGamepads ? navigator.getGamepads() : [];
      let n = 0;
      for (const pad of pads) {
        if (!pad || !pad.connected || pad.mapping !== 'standard' || n >= max) continue;
        const base = at + n * 22;
        heap[base] = pad.index;
        for (let b = 0; b < 17; b++) {
          const button = pad.buttons[b];
          heap[base + 1 + b] = button ? (button.pressed ? Math.max(button.value, 1) : button.value) : 0;
        }
        for (let a = 0; a < 4; a++) heap[base + 18 + a] = pad.axes[a] || 0;
        n++;
      }
      return n;
    },

    setPaused(paused) { page.paused = paused; document.body.classList.toggle('paused', paused); },
    setWaiting(waiting) {
      page.waiting = waiting;
      document.body.classList.toggle('waiting', waiting);
      // Upright, the letter pad has room under the picture and opens by itself.
      if (waiting && document.body.classList.contains('touch') && matchMedia('(orientation: portrait)').matches)
        letters.hidden = false;
    },
    setVideoMode(mode) { document.body.classList.toggle('text-mode', mode !== 16); },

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

  function readSettings() {
    try { return JSON.parse(localStorage.getItem(SETTINGS)) || {}; } catch (e) { return {}; }
  }
  function loudness() { return settings.muted ? 0 : settings.volume / 100; }
  function applyLoudness() {
    try { localStorage.setItem(SETTINGS, JSON.stringify(settings)); } catch (e) { /* kept for this visit only */ }
    volume.value = settings.volume;
    mute.setAttribute('aria-pressed', settings.muted ? 'true' : 'false');
    mute.textContent = settings.muted ? 'Unmute' : 'Mute';
    if (master) master.gain.setTargetAtTime(loudness(), audio.currentTime, GLIDE / 3);
  }

  function hold(param, t) {
    if (param.cancelAndHoldAtTime) { param.cancelAndHoldAtTime(t); return; }
    const v = param.value;
    param.cancelScheduledValues(t);
    param.setValueAtTime(v, t);
  }

  // A key, click or touch is the gesture that lets sound start. These run before the program's
  // own handling, inside the browser's event.
  for (const type of ['keydown', 'mousedown', 'touchstart', 'pointerdown'])
    window.addEventListener(type, page.startAudio, { capture: true });
  // A hidden tab pauses the game (the program waits) and the speaker.
  document.addEventListener('visibilitychange', function () {
    if (!audio) return;
    if (document.hidden) audio.suspend(); else audio.resume();
  });
  document.getElementById('fullscreen').addEventListener('click', page.toggleFullscreen);
  document.getElementById('again').addEventListener('click', function () { location.reload(); });

  // Volume and mute.
  const volume = document.getElementById('volume'), mute = document.getElementById('mute');
  volume.addEventListener('input', function () { page.setVolume(volume.value); });
  mute.addEventListener('click', function () { page.setMuted(!settings.muted); });
  applyLoudness();

  // In fullscreen the page asks for the whole keyboard, where the browser allows it, so that
  // Esc and the Ctrl combinations reach the game rather than the browser.
  document.addEventListener('fullscreenchange', function () {
    const kb = navigator.keyboard;
    if (!kb || !kb.lock) return;
    if (document.fullscreenElement) kb.lock().catch(function () {}); else kb.unlock();
  });

  // Leaving the page while a game is in progress (closing, reloading, going elsewhere) asks first.
  window.addEventListener('beforeunload', function (e) {
    if (page.retraces === 0 || page.status !== null) return;
    e.preventDefault();
    e.returnValue = '';
  });

  // The program's exported functions, once it runs.
  function call(name, ...args) {
    const f = window.Module && Module['_' + name];
    return typeof f === 'function' ? f(...args) : 0;
  }

  // Touch: the on-screen controls show on a device with touch input, whatever it calls itself.
  function touchFound() { document.body.classList.add('touch'); }
  if (navigator.maxTouchPoints > 0 || matchMedia('(any-pointer: coarse)').matches) touchFound();
  window.addEventListener('pointerdown', function (e) { if (e.pointerType === 'touch') touchFound(); }, { capture: true });

  // A tap anywhere lets a pause go; that tap goes no further.
  window.addEventListener('pointerdown', function (e) {
    if (page.paused && call('pelko_page_tap')) { e.preventDefault(); e.stopPropagation(); }
  }, { capture: true });

  // Held controls hold their bits while any finger is on them (several at once); tapped ones
  // type their key once per press.
  let touchAt = null;
  const holders = new Map();  // button -> the pointers on it
  function heldBits() {
    let bits = 0;
    for (const [button, pointers] of holders) if (pointers.size) bits |= Number(button.dataset.hold);
    return bits;
  }
  function press(button, e) {
    e.preventDefault();
    touchAt = performance.now();
    if (button.setPointerCapture) { try { button.setPointerCapture(e.pointerId); } catch (err) { /* released already */ } }
    button.classList.add('down');
    if (button.dataset.type) call('pelko_page_type', Number(button.dataset.type), Number(button.dataset.scan || 0));
    if (button.dataset.hold) {
      if (!holders.has(button)) holders.set(button, new Set());
      holders.get(button).add(e.pointerId);
      call('pelko_page_hold', heldBits());
    }
  }
  function release(button, e) {
    const pointers = holders.get(button);
    if (pointers) { pointers.delete(e.pointerId); if (!pointers.size) button.classList.remove('down'); }
    else button.classList.remove('down');
    if (button.dataset.hold) call('pelko_page_hold', heldBits());
  }
  function control(button) {
    button.addEventListener('pointerdown', function (e) { press(button, e); });
    for (const type of ['pointerup', 'pointercancel', 'lostpointercapture'])
      button.addEventListener(type, function (e) { release(button, e); });
    button.addEventListener('contextmenu', function (e) { e.preventDefault(); });
  }
  document.querySelectorAll('[data-hold], [data-type]').forEach(control);

  // The letter pad for initials: letters, digits, Backspace and Enter.
  const letters = document.getElementById('letters');
  const KEYS = [...'ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789'].map((c) => [c, c.charCodeAt(0), 0])
    .concat([['\u232B', 8, 0x0E, 'Backspace'], ['\u23CE', 13, 0x1C, 'Enter']]);
  for (const [label, ch, scan, name] of KEYS) {
    const b = document.createElement('button');
    b.type = 'button';
    b.textContent = label;
    b.setAttribute('aria-label', name || label);
    b.dataset.type = String(ch);
    b.dataset.scan = String(scan);
    control(b);
    if (name === 'Enter') b.addEventListener('pointerup', function () { letters.hidden = true; });
    letters.appendChild(b);
  }
  document.getElementById('abc').addEventListener('click', function () { letters.hidden = !letters.hidden; });
  document.getElementById('show-text').addEventListener('click', function () { document.body.classList.toggle('text-open'); });

  // Esc quits the game, so the on-screen one asks first.
  const confirmQuit = document.getElementById('confirm-quit'), esc = document.getElementById('esc');
  esc.addEventListener('click', function () { confirmQuit.hidden = false; esc.hidden = true; });
  function closeConfirm() { confirmQuit.hidden = true; esc.hidden = false; }
  document.getElementById('quit-no').addEventListener('click', closeConfirm);
  document.getElementById('quit-yes').addEventListener('click', function () { closeConfirm(); call('pelko_page_quit'); });

  // No double-tap zoom, pinch or scroll over the game on a touch screen.
  document.addEventListener('touchmove', function (e) { if (document.body.classList.contains('touch')) e.preventDefault(); }, { passive: false });
  document.addEventListener('dblclick', function (e) { e.preventDefault(); });
  return page;
})();
