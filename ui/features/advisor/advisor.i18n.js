// The texts of Ask Tindo, its windows and its Settings card, in Luganda and Kiswahili.
'use strict';

TindoI18n.add('advisor', {
  // The screen
  'Your money helper · English, Luganda or Swahili': {
    lg: "Omuyambi wo ku nsimbi · Olungereza, Oluganda oba Oluswayiri",
    sw: 'Msaidizi wako wa pesa · Kiingereza, Kiganda au Kiswahili',
  },
  '{used} of {limit} used this month': { lg: '{used} ku {limit} bikozeseddwa omwezi guno', sw: '{used} kati ya {limit} yametumika mwezi huu' },
  'Hello {name}.': { lg: 'Gyebale {name}.', sw: 'Habari {name}.' },
  'Hello.': { lg: 'Gyebale.', sw: 'Habari.' },
  'What would you like to know?': { lg: 'Oyagala kumanya ki?', sw: 'Ungependa kujua nini?' },
  'Ask about your money, attach a receipt or statement, or tap the microphone and speak.': {
    lg: "Buuza ku nsimbi zo, gattako lisiiti oba sitatimenti, oba nyiga akazindaalo oyogere.",
    sw: 'Uliza kuhusu pesa zako, ambatisha risiti au taarifa, au gusa maikrofoni uongee.',
  },
  'Where is my money going this month?': { lg: 'Ensimbi zange zigenda wa omwezi guno?', sw: 'Pesa zangu zinaenda wapi mwezi huu?' },
  'Can I afford my next bills? What should I do first?': {
    lg: "Nsobola okusasula ebisale ebijja? Kiki kye nsaanidde okusooka?",
    sw: 'Ninaweza kulipa bili zijazo? Nifanye nini kwanza?',
  },
  'How can I grow my profit?': { lg: 'Nnyinza ntya okwongera ku magoba gange?', sw: 'Ninawezaje kukuza faida yangu?' },
  'What are the three most important things I should do this week?': {
    lg: "Bintu ki bisatu ebisinga obukulu bye nsaanidde okukola wiiki eno?",
    sw: 'Ni mambo gani matatu muhimu zaidi ninayopaswa kufanya wiki hii?',
  },
  'Today': { lg: 'Leero', sw: 'Leo' },
  'Carry on a past chat': { lg: "Weeyongere ku mboozi ey'edda", sw: 'Endelea na mazungumzo ya zamani' },
  'Photo': { lg: 'Ekifaananyi', sw: 'Picha' },
  'PDF': { lg: 'PDF', sw: 'PDF' },
  'Text file': { lg: 'Fayiro y\'ebigambo', sw: 'Faili ya maandishi' },
  'Listening… tap ■ to stop': { lg: 'Mpuliriza… nyiga ■ okuyimiriza', sw: 'Ninasikiliza… gusa ■ kusimamisha' },
  'Writing down what you said…': { lg: "Mpandiika by'oyogedde…", sw: 'Ninaandika ulichosema…' },
  'Ask about your money…': { lg: 'Buuza ku nsimbi zo…', sw: 'Uliza kuhusu pesa zako…' },
  'Answered by Velmora\'s Ask Tindo service. Your question, any file you attach and a short summary of your numbers are sent to answer it; only a count is kept.': {
    lg: "Kiddibwamu empeereza ya Velmora eya Ask Tindo. Ekibuuzo kyo, fayiro yonna gy'ogattako n'akafunze k'emiwendo gyo bisindikibwa okukiddamu; omuwendo gwokka gwe gukuumibwa.",
    sw: 'Hujibiwa na huduma ya Ask Tindo ya Velmora. Swali lako, faili lolote unaloambatisha na muhtasari mfupi wa takwimu zako hutumwa ili kulijibu; ni idadi tu inayohifadhiwa.',
  },
  'Using {model}.': { lg: 'Ekozesa {model}.', sw: 'Inatumia {model}.' },
  'This runs on your computer, so nothing leaves it.': {
    lg: "Kino kikola ku kompyuta yo, n'olwekyo tewali kiva ku yo.",
    sw: 'Hii inaendeshwa kwenye kompyuta yako, kwa hiyo hakuna kinachotoka.',
  },
  'Your question and a short summary of your numbers are sent to this service.': {
    lg: "Ekibuuzo kyo n'akafunze k'emiwendo gyo bisindikibwa ku mpeereza eno.",
    sw: 'Swali lako na muhtasari mfupi wa takwimu zako hutumwa kwa huduma hii.',
  },
  'Your list of transactions is never sent.': {
    lg: "Olukalala lw'entambula y'ensimbi zo terusindikibwa n'akatono.",
    sw: 'Orodha ya miamala yako haitumwi kamwe.',
  },
  'That did not work.': { lg: 'Ekyo tekikoze.', sw: 'Hilo halikufanikiwa.' },
  'Try again': { lg: 'Gezaako nate', sw: 'Jaribu tena' },
  'Open advisor settings': { lg: "Ggulawo enteekateeka z'omuwabuzi", sw: 'Fungua mipangilio ya mshauri' },
  'Listen': { lg: 'Wuliriza', sw: 'Sikiliza' },
  'Stop': { lg: 'Yimiriza', sw: 'Simamisha' },
  'Luganda': { lg: 'Oluganda', sw: 'Kiganda' },
  'Translating…': { lg: 'Nvvuunula…', sw: 'Ninatafsiri…' },
  'Tindo will read every answer aloud': { lg: 'Tindo ejja kusoma buli kuddamu mu ddoboozi', sw: 'Tindo itasoma kila jibu kwa sauti' },
  'Answers will not be read aloud': { lg: 'Okuddamu tekujja kusomebwa mu ddoboozi', sw: 'Majibu hayatasomwa kwa sauti' },
  'Copied': { lg: 'Kikoppeddwa', sw: 'Imenakiliwa' },
  'Could not copy on this device': { lg: 'Tekisobose kukoppa ku kyuma kino', sw: 'Imeshindwa kunakili kwenye kifaa hiki' },
  'Hold on a moment longer and speak your question.': {
    lg: "Kwata akaseera katono okusingawo oyogere ekibuuzo kyo.",
    sw: 'Shikilia kidogo zaidi na useme swali lako.',
  },
  'This device can\'t record sound here. Type your question instead.': {
    lg: 'Ekyuma kino tekisobola kukwata ddoboozi wano. Wandiika ekibuuzo kyo.',
    sw: 'Kifaa hiki hakiwezi kurekodi sauti hapa. Andika swali lako badala yake.',
  },
  'Tindo is not allowed to use the microphone. Allow it in your phone\'s settings for Tindo.': {
    lg: "Tindo terina lukusa kukozesa kazindaalo. Kiikirize mu nteekateeka z'essimu yo eza Tindo.",
    sw: 'Tindo hairuhusiwi kutumia maikrofoni. Iruhusu katika mipangilio ya simu yako kwa Tindo.',
  },
  'Tindo could not read this aloud right now. Try again in a minute.': {
    lg: "Tindo tesobodde kusoma kino mu ddoboozi kati. Gezaako nate oluvannyuma lw'eddakiika.",
    sw: 'Tindo imeshindwa kusoma hili kwa sauti sasa. Jaribu tena baada ya dakika moja.',
  },
  'That PDF is too big. Attach one under 3 MB.': { lg: 'PDF eyo nnene nnyo. Gattako eri wansi wa MB 3.', sw: 'PDF hiyo ni kubwa mno. Ambatisha iliyo chini ya MB 3.' },
  'That file is too big. Attach one under 2 MB.': { lg: 'Fayiro eyo nnene nnyo. Gattako eri wansi wa MB 2.', sw: 'Faili hilo ni kubwa mno. Ambatisha lililo chini ya MB 2.' },
  'Tindo could not open that file.': { lg: 'Tindo tesobodde kuggulawo fayiro eyo.', sw: 'Tindo imeshindwa kufungua faili hilo.' },

  // Past chats
  'Past chats': { lg: "Emboozi ez'edda", sw: 'Mazungumzo ya zamani' },
  'New chat': { lg: 'Emboozi empya', sw: 'Mazungumzo mapya' },
  'Your chats with Ask Tindo are kept on this {device} only. Open one to read it or ask more.': {
    lg: 'Emboozi zo ne Ask Tindo zikuumibwa ku {device} yokka. Ggulawo emu ogisome oba obuuze ebirala.',
    sw: 'Mazungumzo yako na Ask Tindo yanahifadhiwa kwenye {device} pekee. Fungua moja uisome au uulize zaidi.',
  },
  'No chats yet. Ask a question and it is kept here.': {
    lg: 'Tewannaba mboozi. Buuza ekibuuzo era kijja kukuumibwa wano.',
    sw: 'Bado hakuna mazungumzo. Uliza swali na litahifadhiwa hapa.',
  },
  'Delete all chats': { lg: 'Sangulawo emboozi zonna', sw: 'Futa mazungumzo yote' },
  'Delete all': { lg: 'Sangulawo byonna', sw: 'Futa yote' },
  'Delete every saved chat with Ask Tindo? Your money records are not touched.': {
    lg: "Osangulewo buli mboozi eterekeddwa ne Ask Tindo? Ebiwandiiko by'ensimbi zo tebikwatibwako.",
    sw: 'Ufute kila mazungumzo yaliyohifadhiwa na Ask Tindo? Rekodi zako za pesa haziguswi.',
  },
  'Chat deleted': { lg: 'Emboozi esanguddwawo', sw: 'Mazungumzo yamefutwa' },
  'All chats deleted': { lg: 'Emboozi zonna zisanguddwawo', sw: 'Mazungumzo yote yamefutwa' },

  // The advisor settings window
  'Ask Tindo settings': { lg: 'Enteekateeka za Ask Tindo', sw: 'Mipangilio ya Ask Tindo' },
  'Use Velmora\'s service': { lg: 'Kozesa empeereza ya Velmora', sw: 'Tumia huduma ya Velmora' },
  'Use my own settings below': { lg: 'Kozesa enteekateeka zange wansi', sw: 'Tumia mipangilio yangu hapa chini' },
  'Advanced: use your own service (for technical users)': {
    lg: "Eby'omulembe: kozesa empeereza yo (ku bamanyi ba tekinologiya)",
    sw: 'Ya juu: tumia huduma yako mwenyewe (kwa wataalamu)',
  },
  'Your own service': { lg: 'Empeereza yo', sw: 'Huduma yako mwenyewe' },
  'Ollama on this computer': { lg: 'Ollama ku kompyuta eno', sw: 'Ollama kwenye kompyuta hii' },
  'Google Gemini': { lg: 'Google Gemini', sw: 'Google Gemini' },
  'Gemini in 3 steps:': { lg: 'Gemini mu mitendera 3:', sw: 'Gemini kwa hatua 3:' },
  'Get a free key on Google AI Studio: open {page} and press "Get API key".': {
    lg: 'Funa ekisumuluzo eky\'obwereere ku Google AI Studio: ggulawo {page} onyige "Get API key".',
    sw: 'Pata ufunguo wa bure kwenye Google AI Studio: fungua {page} ubonyeze "Get API key".',
  },
  'Paste the key below.': { lg: 'Teeka ekisumuluzo wansi.', sw: 'Bandika ufunguo hapa chini.' },
  'Press Find models, pick a model, and press Test.': {
    lg: 'Nyiga Noonya model, londa model, onyige Gezesa.',
    sw: 'Bonyeza Tafuta modeli, chagua modeli, kisha bonyeza Jaribu.',
  },
  'Address': { lg: 'Endagiriro', sw: 'Anwani' },
  'API key': { lg: 'Ekisumuluzo kya API', sw: 'Ufunguo wa API' },
  'Model': { lg: 'Model', sw: 'Modeli' },
  'Find models': { lg: 'Noonya model', sw: 'Tafuta modeli' },
  'Press Find models': { lg: 'Nyiga Noonya model', sw: 'Bonyeza Tafuta modeli' },
  'A key is saved. Leave empty to keep it.': { lg: 'Ekisumuluzo kiterekeddwa. Leka wano nga wereere okukikuuma.', sw: 'Ufunguo umehifadhiwa. Acha wazi ili kuuweka.' },
  'Not needed for Ollama': { lg: 'Tekyetaagisa ku Ollama', sw: 'Hauhitajiki kwa Ollama' },
  'A saved key is sent only to the address it was saved for. Enter the key again for this address.': {
    lg: "Ekisumuluzo ekiterekeddwa kisindikibwa ku ndagiriro yokka gye kyaterekerwako. Yingiza ekisumuluzo nate ku ndagiriro eno.",
    sw: 'Ufunguo uliohifadhiwa hutumwa tu kwa anwani ulipohifadhiwa. Weka ufunguo tena kwa anwani hii.',
  },
  'Any service that speaks the OpenAI chat format works, for example Ollama, Gemini or Sunbird AI. The key is kept only in the data file on this computer. When you ask a question, Tindo sends the question and a short summary of your numbers to this address.': {
    lg: "Empeereza yonna eyogera mu ngeri ya OpenAI chat ekola, okugeza Ollama, Gemini oba Sunbird AI. Ekisumuluzo kikuumibwa mu fayiro y'ebikwata ku kompyuta eno yokka. Bw'obuuza ekibuuzo, Tindo esindika ekibuuzo n'akafunze k'emiwendo gyo ku ndagiriro eno.",
    sw: 'Huduma yoyote inayotumia muundo wa mazungumzo wa OpenAI inafanya kazi, kwa mfano Ollama, Gemini au Sunbird AI. Ufunguo huhifadhiwa tu kwenye faili la data kwenye kompyuta hii. Unapouliza swali, Tindo hutuma swali na muhtasari mfupi wa takwimu zako kwa anwani hii.',
  },
  'Remove key': { lg: 'Ggyawo ekisumuluzo', sw: 'Ondoa ufunguo' },
  'Test': { lg: 'Gezesa', sw: 'Jaribu' },
  'Asking the service for its models…': { lg: "Mbuuza empeereza model zaayo…", sw: 'Ninaiuliza huduma modeli zake…' },
  'Testing…': { lg: 'Ngezesa…', sw: 'Ninajaribu…' },
  'Tap one to choose it.': { lg: 'Nyiga emu ogironde.', sw: 'Gusa moja kuichagua.' },
  'Tap one to choose it, or type in the Model box to see the rest.': {
    lg: 'Nyiga emu ogironde, oba wandiika mu kasanduuko ka Model olabe endala.',
    sw: 'Gusa moja kuichagua, au andika kwenye kisanduku cha Modeli kuona zilizobaki.',
  },
  'Advisor settings saved': { lg: "Enteekateeka z'omuwabuzi ziterekeddwa", sw: 'Mipangilio ya mshauri imehifadhiwa' },
  'Ask Tindo now uses Velmora\'s service': { lg: 'Ask Tindo kati ekozesa empeereza ya Velmora', sw: 'Ask Tindo sasa inatumia huduma ya Velmora' },
  'Ask Tindo now uses your own settings': { lg: 'Ask Tindo kati ekozesa enteekateeka zo', sw: 'Ask Tindo sasa inatumia mipangilio yako' },

  // The Settings card
  'Ready, with nothing to set up. Answered by Velmora\'s Ask Tindo service: {used} of {limit} questions used this month.': {
    lg: 'Kyetegefu, tewali kya kuteekateeka. Kiddibwamu empeereza ya Velmora eya Ask Tindo: {used} ku {limit} ebibuuzo ebikozeseddwa omwezi guno.',
    sw: 'Tayari, hakuna cha kuweka. Hujibiwa na huduma ya Ask Tindo ya Velmora: {used} kati ya {limit} maswali yaliyotumika mwezi huu.',
  },
  'Ready, with nothing to set up. Answered by Velmora\'s Ask Tindo service.': {
    lg: 'Kyetegefu, tewali kya kuteekateeka. Kiddibwamu empeereza ya Velmora eya Ask Tindo.',
    sw: 'Tayari, hakuna cha kuweka. Hujibiwa na huduma ya Ask Tindo ya Velmora.',
  },
  'Receipt photos count as one question each.': {
    lg: "Buli kifaananyi kya lisiiti kibalibwa ng'ekibuuzo kimu.",
    sw: 'Kila picha ya risiti huhesabiwa kama swali moja.',
  },
  'Ready. Ask about your money on the Ask Tindo page.': {
    lg: 'Kyetegefu. Buuza ku nsimbi zo ku lupapula lwa Ask Tindo.',
    sw: 'Tayari. Uliza kuhusu pesa zako kwenye ukurasa wa Ask Tindo.',
  },
  'Not set up yet.': { lg: 'Tekinnateekebwateekebwa.', sw: 'Bado haijawekwa.' },
  'Not set up yet. Tindo would ask Ollama on this computer, which answers only once it is installed and running.': {
    lg: 'Tekinnateekebwateekebwa. Tindo yandibuuzizza Ollama ku kompyuta eno, eddamu nga yateekebwako era ng\'ekola yokka.',
    sw: 'Bado haijawekwa. Tindo ingeuliza Ollama kwenye kompyuta hii, inayojibu tu ikiwa imesakinishwa na inaendeshwa.',
  },
  // What is set up, when nothing answers
  'Ask about your money in your own words.': {
    lg: 'Buuza ku nsimbi zo mu bigambo byo.',
    sw: 'Uliza kuhusu pesa zako kwa maneno yako mwenyewe.',
  },
  'No service is set up to answer yet.': {
    lg: 'Tewannabaawo mpeereza eteekeddwawo okuddamu.',
    sw: 'Bado hakuna huduma iliyowekwa kujibu.',
  },
  'Velmora\'s Ask Tindo service is off.': {
    lg: 'Empeereza ya Velmora eya Ask Tindo nzigale.',
    sw: 'Huduma ya Ask Tindo ya Velmora imezimwa.',
  },
  'Tindo asks Ollama on this computer, which answers only once it is installed and running.': {
    lg: 'Tindo ebuuza Ollama ku kompyuta eno, eddamu nga yateekebwako era ng\'ekola yokka.',
    sw: 'Tindo inauliza Ollama kwenye kompyuta hii, inayojibu tu ikiwa imesakinishwa na inaendeshwa.',
  },
  'Open the advisor settings and choose Ollama on this computer, or Google Gemini with a free key.': {
    lg: 'Ggulawo ebiteekateeka by\'omuwabuzi olonde Ollama ku kompyuta eno, oba Google Gemini n\'ekisumuluzo eky\'obwereere.',
    sw: 'Fungua mipangilio ya mshauri uchague Ollama kwenye kompyuta hii, au Google Gemini kwa ufunguo wa bure.',
  },
});

// The texts that hold a count, by each language's plural rules.
TindoI18n.addCounted({
  'Found {n} model.': {
    lg: { one: 'Zisangiddwa {n} model.', other: 'Zisangiddwa {n} model.' },
    sw: { one: 'Zimepatikana {n} modeli.', other: 'Zimepatikana {n} modeli.' },
  },
  '{n} message': {
    lg: { one: '{n} obubaka', other: '{n} obubaka' },
    sw: { one: '{n} ujumbe', other: '{n} jumbe' },
  },
});
