// Ask Tindo's voice: answers read aloud part by part, the Luganda voice, and spoken questions
// recorded as 16 kHz mono 16-bit WAV.
(function () {
  'use strict';

  // The reading in progress: its sound element, the answer's position, and a counter raised by
  // every stop, so a reading whose sound is still on its way gives up when it comes back; and
  // whether a spoken question is being written down.
  const voice = { audio: null, msg: null, token: 0, done: null, hearing: false };

  const SPEAK_PART_CHARS = 600;
  const WAV_RATE = 16000;

  // The answer's plain words in parts of about 600 characters, sentences kept whole.
  function speakParts(text) {
    const plainText = String(text === undefined || text === null ? '' : text)
      .replace(/\r\n|\r/g, '\n')
      .replace(/\*\*/g, '')
      .replace(/^[ \t]*(?:[-*•]|\d+[.)])[ \t]*/gm, '')
      .replace(/\n+/g, '\n')
      .trim();
    const sentences = plainText.match(/[^.!?\n]+[.!?]*[ \t\n]*|\n/g) || [plainText];
    const parts = [];
    let part = '';
    for (const s of sentences) {
      const piece = s === '\n' ? ' ' : s;
      if (part.length + piece.length > SPEAK_PART_CHARS && part.trim()) {
        parts.push(part.trim());
        part = '';
      }
      part += piece;
    }
    if (part.trim()) parts.push(part.trim());
    return parts;
  }

  function markPlaying() {
    $$('[data-speak]').forEach((b) => b.classList.toggle('playing', voice.msg !== null && Number(b.dataset.speak) === voice.msg));
  }

  function stopSpeaking() {
    voice.token++;
    if (voice.audio) {
      try {
        voice.audio.pause();
      } catch (e) {
        // Already gone.
      }
      voice.audio = null;
    }
    if (voice.done) {
      const done = voice.done;
      voice.done = null;
      done();
    }
    try {
      if (window.speechSynthesis) window.speechSynthesis.cancel();
    } catch (e) {
      // Nothing to cancel.
    }
    voice.msg = null;
    markPlaying();
  }

  // Plays one sound to its end; a stop ends the wait at once.
  function playSound(url) {
    return new Promise((resolve, reject) => {
      const audio = new Audio();
      voice.audio = audio;
      voice.done = resolve;
      audio.onended = () => {
        voice.done = null;
        resolve();
      };
      audio.onerror = () => reject(new Error('unplayable'));
      audio.src = url;
      const playing = audio.play();
      if (playing && typeof playing.catch === 'function') playing.catch(reject);
    });
  }

  // The device's own voice; answers whether it could speak.
  function deviceSpeak(text, token) {
    const synth = window.speechSynthesis;
    if (!synth || typeof window.SpeechSynthesisUtterance !== 'function') return false;
    let voices = [];
    try {
      voices = synth.getVoices() || [];
    } catch (e) {
      return false;
    }
    if (!voices.length) return false;
    const utterance = new window.SpeechSynthesisUtterance(text);
    utterance.rate = 0.98;
    const end = () => {
      if (token !== voice.token) return;
      voice.msg = null;
      markPlaying();
    };
    utterance.onend = end;
    utterance.onerror = end;
    synth.speak(utterance);
    return true;
  }

  function readingDone() {
    voice.msg = null;
    voice.audio = null;
    markPlaying();
  }

  async function speakMessage(i) {
    const m = state.chat[i];
    if (!m) return;
    if (voice.msg === i) {
      stopSpeaking();
      return;
    }
    stopSpeaking();
    const token = voice.token;
    voice.msg = i;
    markPlaying();
    const parts = speakParts(m.content);
    const soundOf = (k) => {
      if (!m.sound) m.sound = {};
      if (!m.sound[k]) {
        m.sound[k] = api('speak_answer', { text: parts[k] });
        m.sound[k].catch(() => {}); // counted only when its turn comes
      }
      return m.sound[k];
    };
    try {
      for (let k = 0; k < parts.length; k++) {
        const url = await soundOf(k);
        if (token !== voice.token) return;
        if (k + 1 < parts.length) soundOf(k + 1);
        await playSound(url);
        if (token !== voice.token) return;
      }
      readingDone();
    } catch (e) {
      m.sound = null;
      if (token !== voice.token) return;
      if (voice.audio) voice.audio.pause();
      voice.audio = null;
      voice.done = null;
      if (!deviceSpeak(parts.join(' '), token)) {
        toast('Tindo could not read this aloud right now. Try again in a minute.', true);
        readingDone();
      }
    }
  }

  /* Spoken questions */

  // Mono samples (-1 … 1) at `rate` samples a second as a 16 kHz 16-bit WAV data URL.
  function wavFromSamples(samples, rate) {
    const ratio = rate / WAV_RATE;
    const n = Math.floor(samples.length / ratio);
    const out = new Int16Array(n);
    let j = 0;
    let sum = 0;
    let count = 0;
    for (let k = 1; k <= samples.length && j < n; k++) {
      sum += samples[k - 1];
      count++;
      if (k >= (j + 1) * ratio) {
        const avg = Math.max(-1, Math.min(1, sum / count));
        out[j++] = Math.trunc(avg * 32767);
        sum = 0;
        count = 0;
      }
    }
    const bytes = new Uint8Array(44 + 2 * n);
    const view = new DataView(bytes.buffer);
    const text = (at, s) => { for (let c = 0; c < s.length; c++) bytes[at + c] = s.charCodeAt(c); };
    text(0, 'RIFF');
    view.setUint32(4, 36 + 2 * n, true);
    text(8, 'WAVE');
    text(12, 'fmt ');
    view.setUint32(16, 16, true);
    view.setUint16(20, 1, true);
    view.setUint16(22, 1, true);
    view.setUint32(24, WAV_RATE, true);
    view.setUint32(28, WAV_RATE * 2, true);
    view.setUint16(32, 2, true);
    view.setUint16(34, 16, true);
    text(36, 'data');
    view.setUint32(40, 2 * n, true);
    for (let k = 0; k < n; k++) view.setInt16(44 + 2 * k, out[k], true);
    let binary = '';
    for (let at = 0; at < bytes.length; at += 32768) binary += String.fromCharCode.apply(null, bytes.subarray(at, at + 32768));
    return { url: 'data:audio/wav;base64,' + btoa(binary), seconds: n / WAV_RATE };
  }

  function canRecord() {
    return !!(navigator.mediaDevices && typeof navigator.mediaDevices.getUserMedia === 'function' &&
      (window.AudioContext || window.webkitAudioContext));
  }

  // Starts recording; answers the function that stops it and gives back the WAV.
  async function recordWav(onLevel) {
    const stream = await navigator.mediaDevices.getUserMedia({ audio: { channelCount: 1, echoCancellation: true, noiseSuppression: true } });
    let ctx;
    let source;
    let node;
    const blocks = [];
    try {
      ctx = new (window.AudioContext || window.webkitAudioContext)();
      source = ctx.createMediaStreamSource(stream);
      node = ctx.createScriptProcessor(4096, 1, 1);
      node.onaudioprocess = (e) => {
        const data = e.inputBuffer.getChannelData(0);
        blocks.push(new Float32Array(data));
        let level = 0;
        for (let k = 0; k < data.length; k += 64) level = Math.max(level, Math.abs(data[k]));
        if (onLevel) onLevel(level);
      };
      source.connect(node);
      node.connect(ctx.destination); // the node runs only while connected; it outputs silence
      if (ctx.state === 'suspended') ctx.resume().catch(() => {});
    } catch (e) {
      stream.getTracks().forEach((t) => t.stop());
      if (ctx) ctx.close().catch(() => {});
      throw e;
    }
    return async function stop() {
      try {
        source.disconnect();
        node.disconnect();
      } catch (e) {
        // Already apart.
      }
      stream.getTracks().forEach((t) => t.stop());
      const rate = ctx.sampleRate;
      try {
        await ctx.close();
      } catch (e) {
        // Closing is only tidying up.
      }
      const all = new Float32Array(blocks.reduce((n, b) => n + b.length, 0));
      let at = 0;
      blocks.forEach((b) => {
        all.set(b, at);
        at += b.length;
      });
      return wavFromSamples(all, rate);
    };
  }

  async function micPress() {
    if (state.rec) {
      state.rec.stop();
      return;
    }
    if (!canRecord()) {
      toast('This device can\'t record sound here. Type your question instead.', true);
      return;
    }
    stopSpeaking();
    let stopper;
    try {
      stopper = await recordWav((level) => {
        const ring = $('#chatMic .ring');
        if (ring) ring.style.setProperty('--lvl', Math.min(1, 3 * level).toFixed(2));
      });
    } catch (e) {
      toast('Tindo is not allowed to use the microphone. Allow it in your phone\'s settings for Tindo.', true);
      return;
    }
    const started = performance.now();
    const rec = { ended: false };
    const end = () => {
      if (rec.ended) return false;
      rec.ended = true;
      clearTimeout(rec.timer);
      if (state.rec === rec) state.rec = null;
      return true;
    };
    rec.stop = async () => {
      if (!end()) return;
      let sound = null;
      try {
        sound = await stopper();
      } catch (e) {
        sound = null;
      }
      if (!stillOn('ask')) return;
      if (!sound || sound.seconds < 0.6 || performance.now() - started < 700) {
        Tindo.advisor.askDraftOut();
        await Tindo.advisor.redrawAsk();
        toast('Hold on a moment longer and speak your question.', true);
        return;
      }
      state.askDraft = '';
      voice.hearing = true;
      await Tindo.advisor.redrawAsk();
      let words;
      try {
        words = await api('hear_question', { audio: sound.url });
      } catch (e) {
        voice.hearing = false;
        if (stillOn('ask')) {
          toast(String(e), true);
          await Tindo.advisor.redrawAsk();
        }
        return;
      }
      voice.hearing = false;
      if (!stillOn('ask')) {
        state.askDraft = String(words);
        return;
      }
      await Tindo.advisor.askSend(String(words), true);
    };
    rec.cancel = () => {
      if (!end()) return;
      stopper().catch(() => {});
    };
    rec.timer = setTimeout(() => {
      if (state.rec === rec) rec.stop();
    }, 60000);
    state.rec = rec;
    Tindo.advisor.askDraftOut();
    await Tindo.advisor.redrawAsk();
  }

  async function lugandaPress(b) {
    const m = state.chat[Number(b.dataset.listen)];
    if (!m) return;
    const kept = b.innerHTML;
    b.disabled = true;
    b.textContent = 'Translating…';
    let reply;
    try {
      reply = await api('speak_luganda', { text: m.content });
    } catch (e) {
      toast(String(e), true);
      b.disabled = false;
      b.innerHTML = kept;
      return;
    }
    const body = b.closest('.ask-body');
    if (!body) return;
    const box = document.createElement('div');
    box.className = 'ask-luganda';
    box.innerHTML = html`<p class="small muted" data-no-translate>${reply.text}</p><audio controls autoplay src="${reply.audio}"></audio>`;
    body.appendChild(box);
    b.remove();
  }

  // The voice controls of a freshly drawn Ask Tindo screen.
  function wireVoice(page) {
    $$('[data-speak]', page).forEach((b) => { b.onclick = () => speakMessage(Number(b.dataset.speak)); });
    $$('[data-listen]', page).forEach((b) => { b.onclick = () => lugandaPress(b); });
    const mic = $('#chatMic', page);
    if (mic) mic.onclick = () => micPress();
  }

  // advisor.js, loaded next, draws the screen these pieces speak and listen on.
  Tindo.advisor = { voice, stopSpeaking, speakMessage, wireVoice, speakParts, wavFromSamples };
})();
