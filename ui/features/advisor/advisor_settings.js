// The advisor settings window (who answers Ask Tindo, and the owner's own service) and the
// Ask Tindo card of the Settings page.
(function () {
  'use strict';

  // The pieces advisor.js, loaded before this script, shares.
  const { onThisComputer, advisorNotSetUp, redrawAsk } = Tindo.advisor;

  // Google's Gemini API, at its OpenAI-compatible address.
  const GEMINI = 'https://generativelanguage.googleapis.com/v1beta/openai';
  const GEMINI_KEY_PAGE = 'aistudio.google.com/apikey';
  const LOCAL_ADVISOR = 'http://localhost:11434/v1';
  const MODEL_CHIPS = 12;
  const KEY_AGAIN = 'A saved key is sent only to the address it was saved for. Enter the key again for this address.';

  // "scheme://host:port" of an address as the back end reads it (no scheme means https, an empty
  // box means Ollama on this computer), or '' when it is no address.
  function advisorOrigin(text) {
    const typed = String(text || '').trim().replace(/^["']+|["']+$/g, '').trim();
    if (!typed) return 'http://127.0.0.1:11434';
    try {
      const url = new URL(typed.includes('://') ? typed : 'https://' + typed);
      return url.protocol + '//' + url.host;
    } catch (e) {
      return '';
    }
  }

  function advisorSettingsHtml(settings, service) {
    const available = !!(service && service.available);
    const on = available && !!service.on;
    const choice = available && html`<div class="callout adv-choice"><div class="chips">${[
      html`<button type="button" class="chip${on ? ' on' : ''}" id="advVelmora">Use Velmora's service</button>`,
      html`<button type="button" class="chip${on ? '' : ' on'}" id="advOwn">Use my own settings below</button>`,
    ]}</div></div>`;
    const keyHint = settings.has_api_key ? 'A key is saved. Leave empty to keep it.' : 'Not needed for Ollama';
    return html`<h3>Ask Tindo settings</h3><form id="advf" class="form" autocomplete="off">${choice}${[
      html`<details class="adv-own"${!available && html` open`}><summary>${available ? 'Advanced: use your own service (for technical users)' : 'Your own service'}</summary>`,
      html`<div class="chips"><button type="button" class="chip" id="advOllama">Ollama on this computer</button>`,
      html`<button type="button" class="chip" id="advGemini">Google Gemini</button></div>`,
      html`<div class="callout hidden" id="advHow"><b>Gemini in 3 steps:</b><ol><li>${sentence('Get a free key on Google AI Studio: open {page} and press "Get API key".',
        { page: html`<b data-no-translate>${GEMINI_KEY_PAGE}</b>` })}</li>`,
      html`<li>Paste the key below.</li><li>Press Find models, pick a model, and press Test.</li></ol></div>`,
      html`<label class="field"><span>Address</span><input id="advBase" type="text" value="${settings.base_url}" placeholder="${LOCAL_ADVISOR}" ${
        html`autofocus spellcheck="false" data-no-translate></label>`}`,
      html`<label class="field"><span>API key</span><input id="advKey" type="password" autocomplete="new-password" placeholder="${keyHint}"></label>`,
      html`<label class="field"><span>Model</span><span class="adv-model"><input id="advModel" type="text" list="advModels" value="${settings.model}" ${
        html`placeholder="llama3.1" spellcheck="false"><button type="button" class="btn" id="advFind">Find models</button></span></label>`}`,
      html`<datalist id="advModels"></datalist><div class="chips" id="advPick"></div><div id="advMsg"></div>`,
      html`<p class="small muted">Any service that speaks the OpenAI chat format works, for example Ollama, Gemini or Sunbird AI. `,
      html`The key is kept only in the data file on this computer. When you ask a question, Tindo sends the question and a short summary of your numbers to this address.</p>`,
      html`</details><div class="modal-actions">${settings.has_api_key ? html`<button type="button" class="btn danger" id="advNoKey">Remove key</button>` : html`<span></span>`}`,
      html`<div class="right"><button type="button" class="btn" id="advNo">Cancel</button><button type="button" class="btn" id="advTest">Test</button>`,
      html`<button type="submit" class="btn primary">Save</button></div></div>`,
    ]}</form>`;
  }

  // The window's message line: one text at a time, neutral, good or bad.
  function messageLine(msg) {
    return (text, look, markup) => {
      msg.className = look === 'good' ? 'callout' : look === 'bad' ? 'callout warn' : 'small muted';
      if (markup) msg.innerHTML = markup;
      else msg.textContent = text;
    };
  }

  // The owner's own service as the boxes hold it; an empty key box sends no key.
  function typedService(card) {
    const key = $('#advKey', card);
    return { baseUrl: $('#advBase', card).value, model: $('#advModel', card).value, apiKey: key.value ? key.value : null };
  }

  // Another address drops the saved key unless a key is typed: say so before the owner saves.
  // Answers the check, for the presets to run too.
  function watchSavedKey(card, s, say) {
    const base = $('#advBase', card);
    const key = $('#advKey', card);
    let askedForKey = false;
    const checkKey = () => {
      const again = s.has_api_key && !key.value && advisorOrigin(base.value) !== advisorOrigin(s.base_url);
      if (again) say(KEY_AGAIN, 'bad');
      else if (askedForKey) say('', 'neutral');
      askedForKey = again;
    };
    base.addEventListener('input', checkKey);
    key.addEventListener('input', checkKey);
    return checkKey;
  }

  // Sends `call` ([command, arguments]) with the window's buttons held, saying `first` until
  // it answers, then what `good` makes of the answer ({text} or {markup}), or the error.
  async function askService(card, say, first, call, good) {
    const buttons = [$('#advFind', card), $('#advTest', card), $('button[type=submit]', card)];
    say(first, 'neutral');
    buttons.forEach((b) => { b.disabled = true; });
    try {
      const shown = good(await api(call[0], call[1]));
      say(shown.text, 'good', shown.markup);
    } catch (e) {
      say(String(e), 'bad');
    } finally {
      buttons.forEach((b) => { b.disabled = false; });
    }
  }

  // Velmora's service or the owner's own: the choice is saved at once and the window closes.
  function wireServiceChoice(card) {
    const choose = (on) => async () => {
      try {
        await run(() => api('set_ask_service', { on }), on ? 'Ask Tindo now uses Velmora\'s service' : 'Ask Tindo now uses your own settings');
      } catch (e) {
        return;
      }
      closeModal();
      if (stillOn('ask')) await redrawAsk();
    };
    const velmora = $('#advVelmora', card);
    if (velmora) velmora.onclick = choose(true);
    const own = $('#advOwn', card);
    if (own) own.onclick = choose(false);
  }

  // A preset fills the address and model, shows the Gemini steps or not, and clears the chips.
  function wirePresets(card, say, checkKey) {
    const base = $('#advBase', card);
    const key = $('#advKey', card);
    const model = $('#advModel', card);
    const preset = (address, name, hint, gemini, focus) => () => {
      base.value = address;
      model.value = name;
      model.placeholder = hint;
      $('#advHow', card).classList.toggle('hidden', !gemini);
      $('#advPick', card).replaceChildren();
      say('', 'neutral');
      checkKey();
      focus.focus();
    };
    $('#advGemini', card).onclick = preset(GEMINI, '', 'Press Find models', true, key);
    $('#advOllama', card).onclick = preset(LOCAL_ADVISOR, 'llama3.1', 'llama3.1', false, model);
  }

  // The models the service named: every one in the Model box's list, the first few as chips
  // that choose one. Answers the line that says how many.
  function showModels(card, names) {
    const model = $('#advModel', card);
    const pick = $('#advPick', card);
    const list = Array.isArray(names) ? names : [];
    const options = document.createDocumentFragment();
    list.forEach((n) => {
      const o = document.createElement('option');
      o.value = String(n);
      options.appendChild(o);
    });
    $('#advModels', card).replaceChildren(options);
    pick.innerHTML = html`${list.slice(0, MODEL_CHIPS).map((n) => html`<button type="button" class="chip" data-model="${n}" data-no-translate>${n}</button>`)}`;
    $$('[data-model]', pick).forEach((c) => {
      c.onclick = () => {
        model.value = c.dataset.model;
        $$('[data-model]', pick).forEach((x) => x.classList.toggle('on', x === c));
      };
    });
    return {
      markup: html`<span>${counted(list.length, 'Found {n} model.', 'Found {n} models.')}</span> <span>${
        list.length > MODEL_CHIPS ? 'Tap one to choose it, or type in the Model box to see the rest.' : 'Tap one to choose it.'}</span>`,
    };
  }

  // Saves the typed service with `apiKey` (null keeps the saved key, '' removes it), then
  // closes the window and redraws the screen.
  async function saveOwnService(card, say, apiKey) {
    const t = typedService(card);
    try {
      await api('save_advisor_settings', { baseUrl: t.baseUrl, model: t.model, apiKey });
    } catch (e) {
      say(String(e), 'bad');
      return;
    }
    toast('Advisor settings saved');
    closeModal();
    await goShow(state.page);
  }

  function openAdvisorSettings(settings, service) {
    const s = settings || { base_url: '', model: '', has_api_key: false };
    openModal(advisorSettingsHtml(s, service || {}), (card) => {
      const say = messageLine($('#advMsg', card));
      const checkKey = watchSavedKey(card, s, say);
      wireServiceChoice(card);
      wirePresets(card, say, checkKey);
      $('#advFind', card).onclick = () => {
        const t = typedService(card);
        return askService(card, say, 'Asking the service for its models…', ['list_advisor_models', { baseUrl: t.baseUrl, apiKey: t.apiKey }],
          (names) => showModels(card, names));
      };
      $('#advTest', card).onclick = () => askService(card, say, 'Testing…', ['test_advisor', typedService(card)], (answer) => ({ text: String(answer) }));
      $('#advf', card).onsubmit = (e) => {
        e.preventDefault();
        saveOwnService(card, say, typedService(card).apiKey);
      };
      const noKey = $('#advNoKey', card);
      if (noKey) noKey.onclick = () => saveOwnService(card, say, '');
      $('#advNo', card).onclick = () => closeModal();
    });
  }

  /* The Settings page's card */

  function askCard(settings, service) {
    let line;
    if (service.on) {
      const answered = Number(service.limit)
        ? sentence('Ready, with nothing to set up. Answered by Velmora\'s Ask Tindo service: {used} of {limit} questions used this month.',
          { used: service.used, limit: service.limit })
        : sentence('Ready, with nothing to set up. Answered by Velmora\'s Ask Tindo service.');
      line = html`${answered} <span>Receipt photos count as one question each.</span>`;
    } else if (advisorNotSetUp(settings, service)) {
      line = 'Not set up yet. Tindo would ask Ollama on this computer, which answers only once it is installed and running.';
    } else if (settings.has_api_key || onThisComputer(settings.base_url)) {
      line = 'Ready. Ask about your money on the Ask Tindo page.';
    } else {
      line = 'Not set up yet.';
    }
    const change = !service.available && html`<button type="button" class="btn small" id="setAdvisor">Change</button>`;
    return Tindo.settings.setCard('set-ask', 'spark', 'Ask Tindo', change, html`<p class="muted set-ask-line">${line}</p>`);
  }

  function wireAskCard(settings, service) {
    const change = $('#setAdvisor');
    if (change) change.onclick = () => openAdvisorSettings(settings, service);
  }

  Object.assign(Tindo.advisor, { openAdvisorSettings, askCard, wireAskCard, GEMINI });
})();
