// The texts of the Mobile Money messages screen and the new-message card, in Luganda and Kiswahili.
'use strict';

TindoI18n.add('momo', {
  'Paste your {wallets} messages. Tindo reads the amount, fee, person, date and transaction ID.': {
    lg: "Teekamu obubaka bwo obwa {wallets}. Tindo esoma omuwendo, ekisale, omuntu, olunaku n'ennamba y'okusasula.",
    sw: 'Bandika jumbe zako za {wallets}. Tindo inasoma kiasi, ada, mtu, tarehe na namba ya muamala.',
  },
  'Read from this phone': { lg: 'Soma ku ssimu eno', sw: 'Soma kutoka simu hii' },
  'Tindo can read your {brands} Mobile Money messages itself, so you don\'t have to copy them. It reads only those messages, and nothing leaves this phone.': {
    lg: "Tindo esobola okwesomera obubaka bwo obwa {brands} Mobile Money, n'otobukoppa. Esoma obwo bwokka, era tewali kifuluma ku ssimu eno.",
    sw: 'Tindo inaweza kusoma yenyewe jumbe zako za {brands} Mobile Money, hivyo huhitaji kuzinakili. Inasoma jumbe hizo tu, na hakuna kinachotoka kwenye simu hii.',
  },
  'Read new messages': { lg: 'Soma obubaka obupya', sw: 'Soma jumbe mpya' },
  'Paste messages': { lg: 'Teekamu obubaka', sw: 'Bandika jumbe' },
  'Paste one or many messages here. Leave an empty line between messages.': {
    lg: 'Teeka wano obubaka bumu oba bungi. Leka olunyiriri olwereere wakati w\'obubaka.',
    sw: 'Bandika ujumbe mmoja au mingi hapa. Acha mstari mtupu kati ya jumbe.',
  },
  'Example:': { lg: 'Ekyokulabirako:', sw: 'Mfano:' },
  'If the message doesn\'t say {brands}, use': {
    lg: 'Obubaka bwe butayogera {brands}, kozesa', sw: 'Ujumbe usipotaja {brands}, tumia',
  },
  'Read messages': { lg: 'Soma obubaka', sw: 'Soma jumbe' },
  'Reading…': { lg: 'Esoma…', sw: 'Inasoma…' },
  'Saving…': { lg: 'Etereka…', sw: 'Inahifadhi…' },
  'Preparing the list…': { lg: 'Etegeka olukalala…', sw: 'Inaandaa orodha…' },
  'How to copy your SMS': { lg: "Engeri y'okukoppa SMS zo", sw: 'Jinsi ya kunakili SMS zako' },
  'How to get your SMS onto the PC': { lg: "Engeri y'okutuusa SMS zo ku kompyuta", sw: 'Jinsi ya kupeleka SMS zako kwenye kompyuta' },
  'Open Messages and long-press a {apps} message.': {
    lg: 'Ggulawo Messages onyigire ku bubaka bwa {apps} okumala akaseera.', sw: 'Fungua Messages kisha bonyeza kwa muda ujumbe wa {apps}.',
  },
  'On your phone, open Messages and long-press a {apps} message.': {
    lg: 'Ku ssimu yo, ggulawo Messages onyigire ku bubaka bwa {apps} okumala akaseera.',
    sw: 'Kwenye simu yako, fungua Messages kisha bonyeza kwa muda ujumbe wa {apps}.',
  },
  // English says "an" before a name heard with a vowel first (an M-PESA, an Airtel); the others say it alike.
  'Open Messages and long-press an {apps} message.': {
    lg: 'Ggulawo Messages onyigire ku bubaka bwa {apps} okumala akaseera.', sw: 'Fungua Messages kisha bonyeza kwa muda ujumbe wa {apps}.',
  },
  'On your phone, open Messages and long-press an {apps} message.': {
    lg: 'Ku ssimu yo, ggulawo Messages onyigire ku bubaka bwa {apps} okumala akaseera.',
    sw: 'Kwenye simu yako, fungua Messages kisha bonyeza kwa muda ujumbe wa {apps}.',
  },
  'Tap {copy} (or select several and copy).': { lg: 'Nyiga {copy} (oba londa obungi okoppe).', sw: 'Gusa {copy} (au chagua kadhaa kisha unakili).' },
  'Come back to Tindo, long-press in the box and tap {paste}.': {
    lg: 'Komawo ku Tindo, nyigira mu kasanduuko okumala akaseera onyige {paste}.', sw: 'Rudi kwenye Tindo, bonyeza kwa muda ndani ya kisanduku kisha gusa {paste}.',
  },
  'Send it to yourself on {app} ("Message yourself")': { lg: 'Bwiweereze ku {app} ("Weeweereze obubaka")', sw: 'Jitumie kwenye {app} ("Jitumie ujumbe")' },
  'Open WhatsApp on the PC, copy the text and paste it here.': {
    lg: 'Ggulawo WhatsApp ku kompyuta, koppa ebiwandiikiddwa obiteeke wano.', sw: 'Fungua WhatsApp kwenye kompyuta, nakili maandishi na uyabandike hapa.',
  },
  'Tindo remembers your choices.': { lg: "Tindo ejjukira by'olonze.", sw: 'Tindo inakumbuka chaguo zako.' },
  'Put a payee such as "Church" under the category "Giving" once, and their next message is filed there too.': {
    lg: 'Teeka omuntu nga "Ekkanisa" mu kika "Okugaba n\'ekkanisa" omulundi gumu, obubaka bwe obuddako nabwo buteekebwa omwo.',
    sw: 'Weka mlipwaji kama "Kanisa" chini ya aina "Sadaka na kanisa" mara moja, na ujumbe wake unaofuata utawekwa huko pia.',
  },
  'Messages already saved are skipped using their transaction ID.': {
    lg: "Obubaka obwaterekebwa dda bubuukibwa okusinziira ku nnamba y'okusasula.",
    sw: 'Jumbe zilizokwisha hifadhiwa zinarukwa kwa kutumia namba ya muamala.',
  },
  'Import a statement': { lg: 'Yingiza sitatimenti', sw: 'Leta taarifa ya akaunti' },
  'Have a Mobile Money or bank statement saved as a CSV file (or open in Excel)? Choose the file, or copy the rows from the spreadsheet and paste them here. Rows already saved are skipped.': {
    lg: "Olina sitatimenti ya Mobile Money oba ya bbanka eterekeddwa nga fayiro ya CSV (oba eggule mu Excel)? Londa fayiro, oba koppa ennyiriri okuva mu Excel ozitteeke wano. Ennyiriri ezaterekebwa dda zibuukibwa.",
    sw: 'Una taarifa ya Mobile Money au ya benki iliyohifadhiwa kama faili ya CSV (au iliyo wazi kwenye Excel)? Chagua faili, au nakili safu kutoka kwenye jedwali na uzibandike hapa. Safu zilizokwisha hifadhiwa zinarukwa.',
  },
  'Choose a file': { lg: 'Londa fayiro', sw: 'Chagua faili' },
  'CSV or text, from Mobile Money or your bank': { lg: 'CSV oba ebiwandiiko, okuva ku Mobile Money oba ku bbanka yo', sw: 'CSV au maandishi, kutoka Mobile Money au benki yako' },
  'This statement is for': { lg: 'Sitatimenti eno ya', sw: 'Taarifa hii ni ya' },
  'Or paste the rows here, with the header row (Date, Details, Amount ...)': {
    lg: 'Oba teeka ennyiriri wano, wamu n\'olunyiriri lw\'emitwe (Date, Details, Amount ...)',
    sw: 'Au bandika safu hapa, pamoja na safu ya vichwa (Date, Details, Amount ...)',
  },
  'Read statement': { lg: 'Soma sitatimenti', sw: 'Soma taarifa' },
  'Paste at least one message first': { lg: 'Sooka oteekemu obubaka nga bumu', sw: 'Bandika angalau ujumbe mmoja kwanza' },
  'PDF statements can\'t be read yet. Open it in Excel or ask for the CSV version.': {
    lg: 'Sitatimenti za PDF tezinnasomeka. Giggulire mu Excel oba saba eya CSV.',
    sw: 'Taarifa za PDF haziwezi kusomwa bado. Ifungue kwenye Excel au omba toleo la CSV.',
  },
  'Choose a statement file or paste the rows first': {
    lg: 'Sooka olonde fayiro ya sitatimenti oba oteekemu ennyiriri', sw: 'Chagua faili ya taarifa au bandika safu kwanza',
  },
  'No rows could be read': { lg: 'Tewali lunyiriri lusomese', sw: 'Hakuna safu iliyoweza kusomwa' },
  'Tell Tindo which column is the date and which is the amount, above.': {
    lg: 'Bbuulira Tindo waggulu empagi erimu olunaku n\'erimu omuwendo.', sw: 'Iambie Tindo hapo juu safu ipi ni tarehe na ipi ni kiasi.',
  },
  'Columns Tindo found. Change any that are wrong.': { lg: 'Empagi Tindo ze yazudde. Kyusa ezitali ntuufu.', sw: 'Safu ambazo Tindo imepata. Badilisha zilizo na kosa.' },
  'Columns Tindo found ({skipped}). Change any that are wrong.': {
    lg: 'Empagi Tindo ze yazudde ({skipped}). Kyusa ezitali ntuufu.', sw: 'Safu ambazo Tindo imepata ({skipped}). Badilisha zilizo na kosa.',
  },
  'None': { lg: 'Tewali', sw: 'Hakuna' },
  'Column {n}': { lg: 'Empagi {n}', sw: 'Safu {n}' },
  'Amount (+ in, - out)': { lg: 'Omuwendo (+ ziyingidde, - zifulumye)', sw: 'Kiasi (+ imeingia, - imetoka)' },
  'In or out (CR/DR)': { lg: 'Ziyingidde oba zifulumye (CR/DR)', sw: 'Imeingia au imetoka (CR/DR)' },
  'Fee': { lg: 'Ekisale', sw: 'Ada' },
  'Read again with these columns': { lg: 'Soma nate ng\'okozesa empagi zino', sw: 'Soma tena kwa safu hizi' },
  'Looks like {payment} for {what} ({how}).': { lg: 'Kirabika nga {payment} ku {what} ({how}).', sw: 'Inaonekana kama {payment} kwa {what} ({how}).' },
  '{name}\'s payment': { lg: '{name} bye yasasudde', sw: '{name} ni malipo yake' },
  'Looks like {name}\'s payment for {what}': { lg: 'Kirabika nga {name} bye yasasudde ku {what}', sw: 'Inaonekana kama {name} ni malipo yake kwa {what}' },
  'Looks like {name}\'s payment': { lg: 'Kirabika nga {name} bye yasasudde', sw: 'Inaonekana kama {name} ni malipo yake' },
  'order {what}': { lg: 'ekyalagiddwa {what}', sw: 'oda {what}' },
  'money owed': { lg: 'ebbanja', sw: 'deni' },
  'pays it in full': { lg: 'kisasula byonna', sw: 'yanalipa yote' },
  'part payment, {left} still owed after this': { lg: 'kitundu ku kusasula, {left} bikyabanjibwa oluvannyuma lw\'ekyo', sw: 'malipo ya sehemu, {left} bado inadaiwa baada ya haya' },
  'Only the amount matches, so check the name.': {
    lg: 'Omuwendo gwokka gwe gukwatagana, kale kebera erinnya.', sw: 'Kiasi pekee ndicho kinacholingana, kwa hiyo angalia jina.',
  },
  'to': { lg: 'eri', sw: 'kwenda' },
  'to {account}': { lg: 'eri {account}', sw: 'kwenda {account}' },
  '— Category —': { lg: '— Ekika —', sw: '— Aina —' },
  'Already saved': { lg: 'Byaterekebwa dda', sw: 'Imeshahifadhiwa' },
  'Spent': { lg: 'Wasaasaanyizza', sw: 'Umetumia' },
  'Received': { lg: 'Ofunye', sw: 'Umepokea' },
  'Withdrew to cash': { lg: 'Wagyeeyo enkalu', sw: 'Umetoa taslimu' },
  'Deposited from cash': { lg: 'Wateekako okuva mu nkalu', sw: 'Umeweka kutoka taslimu' },
  'No amounts found': { lg: 'Tewali muwendo gusangiddwa', sw: 'Hakuna kiasi kilichopatikana' },
  'Check that each message includes the amount with {currency}.': {
    lg: 'Kakasa nti buli bubaka bulimu omuwendo ne {currency}.', sw: 'Hakikisha kila ujumbe una kiasi pamoja na {currency}.',
  },
  'Tindo found no money moved in these. If one did move money, add it by hand.': {
    lg: 'Tindo teyazuddemu nsimbi zitambudde mu bino. Bwe wabaawo obwatambuza ensimbi, bwongereko ggwe kennyini.',
    sw: 'Tindo haikupata pesa iliyohamishwa katika hizi. Kama mojawapo ilihamisha pesa, uiongeze mwenyewe.',
  },
  'In or out?': { lg: 'Ziyingidde oba zifulumye?', sw: 'Imeingia au imetoka?' },
  'Choose money in or money out on each ticked row marked "Check"': {
    lg: 'Londa oba ensimbi ziyingidde oba zifulumye ku buli lunyiriri olulondeddwa oluliko "Kebera"',
    sw: 'Chagua pesa imeingia au imetoka kwenye kila safu iliyowekwa alama na "Kagua"',
  },
  'Check before saving': { lg: 'Kebera nga tonnatereka', sw: 'Kagua kabla ya kuhifadhi' },
  'message': { lg: 'obubaka', sw: 'ujumbe' },
  'messages': { lg: 'obubaka', sw: 'jumbe' },
  'Save selected': { lg: 'Tereka ebirondeddwa', sw: 'Hifadhi vilivyochaguliwa' },
  'Who': { lg: 'Ani', sw: 'Nani' },
  'What': { lg: 'Ki', sw: 'Nini' },
  'Save this one': { lg: 'Tereka kino', sw: 'Hifadhi huu' },
  'Paste': { lg: 'Teekamu', sw: 'Bandika' },
  'Tick at least one row': { lg: 'Londa olunyiriri nga lumu', sw: 'Weka alama angalau safu moja' },
  'Tindo is not allowed to read SMS. You can still paste messages.': {
    lg: "Tindo tekkirizibwa kusoma SMS. Osobola okuteekamu obubaka wekka.", sw: 'Tindo hairuhusiwi kusoma SMS. Bado unaweza kubandika jumbe.',
  },
  'No new Mobile Money messages': { lg: 'Tewali bubaka bupya obwa Mobile Money', sw: 'Hakuna jumbe mpya za Mobile Money' },
  'Money received': { lg: 'Ensimbi ezifuniddwa', sw: 'Pesa imepokelewa' },
  'Money sent': { lg: 'Ensimbi eziweerezeddwa', sw: 'Pesa imetumwa' },
  'Cash withdrawn': { lg: 'Enkalu ezigyiddwayo', sw: 'Taslimu imetolewa' },
  'Cash deposited': { lg: 'Enkalu eziteereddwako', sw: 'Taslimu imewekwa' },
  'New payment': { lg: 'Okusasula okupya', sw: 'Malipo mapya' },
  'Payment': { lg: 'Okusasula', sw: 'Malipo' },
  'Mobile Money': { lg: 'Mobile Money', sw: 'Mobile Money' },
  'Tindo is not sure about this one. Check it before saving.': {
    lg: 'Tindo tekakasa ku kino. Kikebere nga tonnakitereka.', sw: 'Tindo haina uhakika na huu. Ukague kabla ya kuhifadhi.',
  },
  'New Mobile Money': { lg: 'Mobile Money empya', sw: 'Mobile Money mpya' },
  'and': { lg: 'ne', sw: 'na' },
  'more': { lg: 'endala', sw: 'zaidi' },
  'Save all': { lg: 'Tereka byonna', sw: 'Hifadhi zote' },
  'Check and save': { lg: 'Kebera otereke', sw: 'Kagua na uhifadhi' },
  'Saved.': { lg: 'Biterekeddwa.', sw: 'Imehifadhiwa.' },
});

// The texts that hold a count, by each language's plural rules.
TindoI18n.addCounted({
  '{n} item read': {
    lg: { one: 'Ekintu {n} kisomeddwa', other: 'Ebintu {n} bisomeddwa' },
    sw: { one: 'Kipengele {n} kimesomwa', other: 'Vipengele {n} vimesomwa' },
  },
  '{n} message gave nothing': {
    lg: { one: 'Obubaka {n} tebuvuddemu kantu', other: 'Obubaka {n} tebuvuddemu kantu' },
    sw: { one: 'Ujumbe {n} haukutoa kitu', other: 'Jumbe {n} hazikutoa kitu' },
  },
  '{n} row gave nothing': {
    lg: { one: 'Olunyiriri {n} teruvuddemu kantu', other: 'Ennyiriri {n} teziviriddemu kantu' },
    sw: { one: 'Safu {n} haikutoa kitu', other: 'Safu {n} hazikutoa kitu' },
  },
  '{n} row without a date or amount left out': {
    lg: { one: 'olunyiriri {n} olutaliimu lunaku oba muwendo lurekeddwa', other: 'ennyiriri {n} ezitaliimu lunaku oba muwendo zirekeddwa' },
    sw: { one: 'safu {n} isiyo na tarehe au kiasi imeachwa', other: 'safu {n} zisizo na tarehe au kiasi zimeachwa' },
  },
  '{n} row read. Fix anything that looks wrong.': {
    lg: { one: 'Olunyiriri {n} lusomeddwa. Tereeza ekirabika nga kikyamu.', other: 'Ennyiriri {n} zisomeddwa. Tereeza ekirabika nga kikyamu.' },
    sw: { one: 'Safu {n} imesomwa. Rekebisha chochote kinachoonekana si sahihi.', other: 'Safu {n} zimesomwa. Rekebisha chochote kinachoonekana si sahihi.' },
  },
  '{n} message read. Fix anything that looks wrong.': {
    lg: { one: 'Obubaka {n} busomeddwa. Tereeza ekirabika nga kikyamu.', other: 'Obubaka {n} busomeddwa. Tereeza ekirabika nga kikyamu.' },
    sw: { one: 'Ujumbe {n} umesomwa. Rekebisha chochote kinachoonekana si sahihi.', other: 'Jumbe {n} zimesomwa. Rekebisha chochote kinachoonekana si sahihi.' },
  },
  '{n} looks like payment you were waiting for.': {
    lg: { one: "{n} kirabika ng'okusasula kwe wali olindirira.", other: "{n} birabika ng'okusasula kwe wali olindirira." },
    sw: { one: '{n} inaonekana kama malipo uliyokuwa ukiyasubiri.', other: '{n} zinaonekana kama malipo uliyokuwa ukiyasubiri.' },
  },
  'Saved {n} transaction': {
    lg: { one: 'Entambula {n} eterekeddwa', other: 'Entambula {n} ziterekeddwa' },
    sw: { one: 'Muamala {n} umehifadhiwa', other: 'Miamala {n} imehifadhiwa' },
  },
  '{n} counted as payment you were waiting for': {
    lg: { one: "{n} kibaliddwa ng'okusasula kwe wali olindirira", other: "{n} bibaliddwa ng'okusasula kwe wali olindirira" },
    sw: { one: '{n} imehesabiwa kama malipo uliyokuwa ukiyasubiri', other: '{n} zimehesabiwa kama malipo uliyokuwa ukiyasubiri' },
  },
  '{n} message to save': {
    lg: { one: "Obubaka {n} obw'okutereka", other: "Obubaka {n} obw'okutereka" },
    sw: { one: 'Ujumbe {n} wa kuhifadhi', other: 'Jumbe {n} za kuhifadhi' },
  },
  'and {n} more': {
    lg: { one: "n'ekirala {n}", other: "n'ebirala {n}" },
    sw: { one: 'na {n} zaidi', other: 'na {n} zaidi' },
  },
  '{n} counted as paid': {
    lg: { one: '{n} kibaliddwa nga kisasuddwa', other: '{n} bibaliddwa nga bisasuddwa' },
    sw: { one: '{n} imehesabiwa kama imelipwa', other: '{n} zimehesabiwa kama zimelipwa' },
  },
});
